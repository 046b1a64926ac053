#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteSprite;
class UILabel;

// The label and the sprite of the two children a labelled sprite button is made of, found at Start
// unless the label was given.
class LabelSpriteParts : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LabelSpriteParts, TessalyEngine::PravixBehaviour)
public:
    LabelSpriteParts() = default;

    static constexpr pravix::TextConstant<"Label"> LabelPath{};
    static constexpr pravix::TextConstant<"Sprite"> SpritePath{};

    PRAVIX_MESSAGE(void, Start) { EnsureParts(); }
    void EnsureParts();
    // A missing child raises the null-reference error; a child without the component leaves the field none.
    void FindParts();

    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
};
} // namespace Game
