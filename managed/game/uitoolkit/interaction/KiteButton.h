#pragma once
#include "managed/engine/Sprite.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteTessaly2DSprite.h"

namespace Game
{
// The toolkit's button: the colour states of KiteButtonColor, an image per state when the target is an
// atlas or engine-sprite widget, enabled only while its object's collider is, and a list of click
// callbacks that run with the clicked button as the current one.
class KiteButton : public KiteButtonColor
{
    PRAVIX_OBJECT(KiteButton, KiteButtonColor)
public:
    KiteButton();

    // The component and its collider are enabled; without a collider, never.
    bool IsEnabled() override;
    // Switches the collider and shows the normal or disabled state; without a collider, the component.
    void SetIsEnabled(bool value) override;
    // Also finds the sprite widget among the targets and takes its image as the normal one.
    void OnInit() override;
    // The colour of a changed state, and the image of the requested state even when unchanged. Only the
    // hover image falls back to the normal one; an empty pressed or disabled image leaves what is shown.
    void SetState(State newState, bool instant) override;

    pravix::String* GetNormalSprite();
    // Shown at once while the sprite still shows the old normal image, else only in the normal state.
    void SetNormalSprite(pravix::String* name);
    TessalyEngine::Sprite* GetNormalSprite2D();
    void SetNormalSprite2D(TessalyEngine::Sprite* value);
    // An empty name, or the one shown, changes nothing.
    void SetSprite(pravix::String* name);
    void SetSprite2D(TessalyEngine::Sprite* value);

    // The primary mouse button and touches click; the other mouse buttons and clicks arriving while a
    // button's callbacks run do not.
    PRAVIX_MESSAGE(void, OnClick);

    // The button whose click callbacks are running.
    static inline pravix::Ref<KiteButton> current;

    // React to drags over the button even when the press began elsewhere.
    PRAVIX_FIELD(dragHighlight, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hoverSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pressedSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(disabledSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hoverSprite2D, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    PRAVIX_FIELD(pressedSprite2D, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    PRAVIX_FIELD(disabledSprite2D, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    // After an image change, make the widget pixel-perfect.
    PRAVIX_FIELD(pixelSnap, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onClick, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    pravix::Ref<KiteSprite> targetSprite;
    pravix::Ref<KiteTessaly2DSprite> targetSprite2D;
    pravix::Ref<pravix::String> normalSprite;
    pravix::Ref<TessalyEngine::Sprite> normalSprite2D;

protected:
    void EnableHandler() override;
    void DragOverHandler() override;
    void DragOutHandler() override;

private:
    bool DragConcernsThis();
};
} // namespace Game
