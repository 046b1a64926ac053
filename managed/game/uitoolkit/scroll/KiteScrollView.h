#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/PlaneEquation.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class KiteCenterScrollViewOnChild;
class KitePanel;
class KiteProgressBar;

// Scrolls the content of the clipping panel on its object: the panel moves and its clip offset moves
// back, so the window stays where it is. Drags move the content along the allowed axes, a release
// leaves momentum that decays, and content dragged out of the window springs back. Scroll bars show
// where the window lies over the content.
class KiteScrollView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteScrollView, TessalyEngine::PravixBehaviour)
public:
    enum Movement : int32_t
    {
        kHorizontal = 0,
        kVertical = 1,
        kUnrestricted = 2,
        // Along customMovement's axes, scaled by it.
        kCustom = 3,
    };

    enum DragEffect : int32_t
    {
        kNoDragEffect = 0,
        kMomentum = 1,
        kMomentumAndSpring = 2,
    };

    using DragFinished = pravix::Delegate<void()>;

    KiteScrollView() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, LateUpdate);

    KitePanel* GetPanel() const { return m_Panel.Get(); }
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    TessalyEngine::Vector3 GetCurrentMomentum() const { return m_Momentum; }
    // The content's widgets in the panel's space, measured again only when asked to.
    TessalyEngine::Bounds GetBounds();

    // A pointer went down on (or left) the content; the controller scheme does not drag.
    void HandlePress(bool pressed);
    // Follows the current touch across the plane the press was on.
    void HandleDrag();
    void HandleScroll(float delta);
    // Moves the scroll bars when there are any, else scrolls along the movement's axis.
    void HandlePan(TessalyEngine::Vector2 delta);

    // Each bar shows how far the window lies from the content's start: 0 at the start, 1 at the end.
    virtual void UpdateScrollBars(bool recalculate);
    // Places the content where the scroll bars say.
    void UpdatePosition();
    // Back to the content's start, when active.
    void ResetPosition();
    // Places the window at the fractions of the content's free travel, left to right and top to bottom.
    void SetDragAmount(float x, float y);
    // Moves content that lies outside the window back in, at once or with a spring; false when it lay in.
    bool RestrictWithinBounds(bool instant);
    // Moves the content by the offset in the panel's space.
    void MoveRelative(TessalyEngine::Vector3 offset);

    PRAVIX_FIELD(movement, pravix::kFieldPublic, Movement) = kHorizontal;
    PRAVIX_FIELD(dragEffect, pravix::kFieldPublic, DragEffect) = kMomentumAndSpring;
    PRAVIX_FIELD(restrictWithinPanel, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(scrollWheelFactor, pravix::kFieldPublic, float) = 0.25f;
    // How much of each drag step carries on as momentum, in percent.
    PRAVIX_FIELD(momentumAmount, pravix::kFieldPublic, float) = 35.0f;
    PRAVIX_FIELD(customMovement, pravix::kFieldPublic, TessalyEngine::Vector2) = TessalyEngine::Vector2(1.0f, 0.0f);
    PRAVIX_FIELD(horizontalScrollBar, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    PRAVIX_FIELD(verticalScrollBar, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    pravix::Ref<DragFinished> onDragFinished;
    // The component that centres an item when a drag ends or the momentum settles.
    PRAVIX_FIELD(centerOnChild, pravix::kFieldPublic, pravix::Ref<KiteCenterScrollViewOnChild>);

private:
    // Keeps only the allowed axes, scaled by the custom movement where it applies.
    TessalyEngine::Vector3 AlongMovement(TessalyEngine::Vector3 offset) const;
    void TakeParts();

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KitePanel> m_Panel;
    TessalyEngine::PlaneEquation m_Plane;
    TessalyEngine::Vector3 m_LastPosition;
    TessalyEngine::Vector3 m_Momentum;
    float m_Scroll = 0.0f;
    bool m_Pressed = false;
    TessalyEngine::Bounds m_Bounds;
    bool m_BoundsMeasured = false;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteScrollView::Movement)
PRAVIX_ENUM(Game::KiteScrollView::DragEffect)
