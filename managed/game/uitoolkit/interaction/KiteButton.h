#pragma once
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

namespace Game
{
// The toolkit's button: the colour states of KiteButtonColor, enabled only while its object's collider
// is, and a list of click callbacks that run with the clicked button as the current one.
class KiteButton : public KiteButtonColor
{
    PRAVIX_OBJECT(KiteButton, KiteButtonColor)
public:
    KiteButton();

    // The component and its collider are enabled; without a collider, never.
    bool IsEnabled() override;
    // Switches the collider and shows the normal or disabled state; without a collider, the component.
    void SetIsEnabled(bool value) override;

    // The primary mouse button and touches click; the other mouse buttons and clicks arriving while a
    // button's callbacks run do not.
    PRAVIX_MESSAGE(void, OnClick);

    // The button whose click callbacks are running.
    static inline pravix::Ref<KiteButton> current;

    // React to drags over the button even when the press began elsewhere.
    bool dragHighlight = false;
    pravix::Ref<EventDelegate::EntryList> onClick;

protected:
    void EnableHandler() override;
    void DragOverHandler() override;
    void DragOutHandler() override;

private:
    bool DragConcernsThis();
};
} // namespace Game
