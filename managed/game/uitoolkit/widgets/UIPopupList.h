#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The popup list. The event system asks whether one is open and which object opened it; the list itself
// lands with the popup.
class UIPopupList : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIPopupList, TessalyEngine::PravixBehaviour)
public:
    UIPopupList() = default;

    // The current list shows its items, or is still fading them out.
    static bool IsOpen();

    static inline pravix::Ref<UIPopupList> current;
    // The object that opened the current list.
    static inline pravix::Ref<TessalyEngine::GameObject> source;
    pravix::Ref<TessalyEngine::GameObject> openList;
    // Unscaled time at which the fade-out ends.
    float fadeOutEndTime = 0.0f;
};
} // namespace Game
