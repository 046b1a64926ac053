#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class KiteScrollView;

// On an item of a scrolling list: hands the item's press, drag, scroll and pan events to the scroll
// view above it, so dragging anywhere on the content scrolls it.
class KiteDragScrollView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragScrollView, TessalyEngine::PravixBehaviour)
public:
    KiteDragScrollView() = default;

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnScroll, float delta);
    PRAVIX_MESSAGE(void, OnPan, TessalyEngine::Vector2 delta);

    // Assignable; found above the object when empty.
    PRAVIX_FIELD(scrollView, pravix::kFieldPublic, pravix::Ref<KiteScrollView>);
    // Where older data kept the scroll view; moved into scrollView on enable.
    PRAVIX_FIELD(draggablePanel, pravix::kFieldPublic, pravix::Ref<KiteScrollView>);

private:
    void LocateScrollView();
    bool Relays();

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KiteScrollView> m_PressedScrollView;
    bool m_FoundAutomatically = false;
    bool m_Started = false;
};
} // namespace Game
