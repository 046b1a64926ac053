#pragma once
#include <cstdint>

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/events/UICameraTouch.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
class KiteButton;
class KiteDragScrollView;
class KiteGrid;
class KiteTable;

enum class KiteDragRestriction : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    PressAndHold = 3,
};

// An interface item the pointer picks up, carries under the drag root and drops on a container or back
// where it came from. With dragsCopy a copy is carried and destroyed on the drop; the item stays.
class KiteDragAndDropItem : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragAndDropItem, TessalyEngine::PravixBehaviour)
public:
    KiteDragAndDropItem() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDragStart);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnDragEnd);
    // Invoked by name a moment after a drop, so the releasing pointer does not scroll the list.
    PRAVIX_MESSAGE(void, ReenableDragScrollView);

    virtual void BeginDrag();
    void EndDrag(TessalyEngine::GameObject* surface);

    bool IsCarried() const { return m_Carried; }
    bool IsPressed() const { return m_Pressed; }

    PRAVIX_FIELD(dragRestriction, pravix::kFieldPublic, KiteDragRestriction) = KiteDragRestriction::None;
    PRAVIX_FIELD(dragsCopy, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(holdDelay, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(acceptsInput, pravix::kFieldPublic, bool) = true;

protected:
    // Called on a fresh copy with the item it was made from.
    virtual void OnCopyCreated(TessalyEngine::GameObject* source) { (void)source; }
    virtual void OnCarryStart();
    virtual void OnCarryMove(TessalyEngine::Vector2 delta);
    virtual void OnCarryRelease(TessalyEngine::GameObject* surface);
    // The last step of every release.
    virtual void OnCarryEnd() {}

private:
    bool FromPressingPointer();
    void FindLayout();
    void SetHitTesting(bool enabled);

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<TessalyEngine::Transform> m_HomeParent;
    pravix::Ref<TessalyEngine::Collider> m_Collider;
    pravix::Ref<TessalyEngine::Collider2D> m_Collider2D;
    pravix::Ref<KiteButton> m_Button;
    // The root above the home parent, whose virtual pixels the drag moves in.
    pravix::Ref<KiteRoot> m_Root;
    pravix::Ref<KiteGrid> m_Grid;
    pravix::Ref<KiteTable> m_Table;
    pravix::Ref<KiteDragScrollView> m_DragScrollView;
    pravix::Ref<UICameraTouch> m_Touch;
    float m_HoldDeadline = 0.0f;
    bool m_Pressed = false;
    bool m_Carried = false;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteDragRestriction)
