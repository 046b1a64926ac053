#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Plays its object's sprite animation after a delay.
class DelayedSpriteAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DelayedSpriteAnimation, TessalyEngine::PravixBehaviour)
public:
    DelayedSpriteAnimation() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, PlayAnimation);

    float delay = 0;
    pravix::Ref<pravix::String> namePrefix;
    bool loop = false;
};

// Puts its object in the interface layer and passes its click, double click, press and hover on as
// messages to a target each (its own object when none).
class LayerAndMessages : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LayerAndMessages, TessalyEngine::PravixBehaviour)
public:
    LayerAndMessages() = default;

    static constexpr int32_t kInterfaceLayer = 8;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnHover, bool over);

    pravix::Ref<pravix::String> clickMessage;
    pravix::Ref<TessalyEngine::Transform> clickTarget;
    pravix::Ref<pravix::String> doubleClickMessage;
    pravix::Ref<TessalyEngine::Transform> doubleClickTarget;
    pravix::Ref<pravix::String> pressMessage;
    pravix::Ref<TessalyEngine::Transform> pressTarget;
    pravix::Ref<pravix::String> hoverMessage;
    pravix::Ref<TessalyEngine::Transform> hoverTarget;

private:
    void Pass(const char* what, pravix::String* message, TessalyEngine::Transform* target);
};

// Fills the label on its object with the localised text of its key once, at start.
class LocalisedLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LocalisedLabel, TessalyEngine::PravixBehaviour)
public:
    LocalisedLabel() = default;

    PRAVIX_MESSAGE(void, Start);

    pravix::Ref<pravix::String> key;
    // Empty reads the general table.
    pravix::Ref<pravix::String> table;
    bool lowerCase = false;
};

// Gives the tooltip on its object the localised title and description of its key prefix where it has
// none, then turns itself off.
class TooltipTextFiller : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TooltipTextFiller, TessalyEngine::PravixBehaviour)
public:
    TooltipTextFiller() = default;

    static pravix::String* TitleSuffix() { return pravix::Literal<"_title">(); }
    static pravix::String* DescriptionSuffix() { return pravix::Literal<"_tip">(); }

    PRAVIX_MESSAGE(void, Start);

    pravix::Ref<pravix::String> keyPrefix;
};
} // namespace Game
