#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// A button that shows its state by the sprite name of an atlas sprite widget; it is clickable while its
// object's collider is enabled.
class KiteImageButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteImageButton, TessalyEngine::PravixBehaviour)
public:
    KiteImageButton() = default;

    // False without a collider.
    bool IsClickable();
    // Switches an existing collider and shows the matching sprite; without a collider, nothing.
    void SetClickable(bool value);
    // The hover or normal sprite while clickable, the disabled one otherwise.
    void Refresh();
    // A name the target's atlas lacks leaves the sprite as it is.
    void ShowSprite(pravix::String* name);

    // Without a target, the first sprite widget on the object or below it.
    PRAVIX_MESSAGE(void, OnEnable);
    // Names left empty take the sprite the target shows.
    PRAVIX_MESSAGE(void, OnValidate);
    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(normalSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hoverSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pressedSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(disabledSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pixelSnap, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
