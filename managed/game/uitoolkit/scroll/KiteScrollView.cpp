#include "managed/game/uitoolkit/scroll/KiteScrollView.h"

#include "managed/engine/Camera.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"

PRAVIX_DEFINE_ENUM(Game::KiteScrollView::Movement, "Game.dll", "Game", "KiteScrollView/Movement")
{
    using Game::KiteScrollView;
    c.Literal("Horizontal", KiteScrollView::kHorizontal);
    c.Literal("Vertical", KiteScrollView::kVertical);
    c.Literal("Unrestricted", KiteScrollView::kUnrestricted);
    c.Literal("Custom", KiteScrollView::kCustom);
}

PRAVIX_DEFINE_ENUM(Game::KiteScrollView::DragEffect, "Game.dll", "Game", "KiteScrollView/DragEffect")
{
    using Game::KiteScrollView;
    c.Literal("NoDragEffect", KiteScrollView::kNoDragEffect);
    c.Literal("Momentum", KiteScrollView::kMomentum);
    c.Literal("MomentumAndSpring", KiteScrollView::kMomentumAndSpring);
}

GAME_CLASS(KiteScrollView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Bounds;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

namespace
{
// The strength a released view springs back into its window with.
constexpr float kSpringBackStrength = 13.0f;
// How fast momentum dies away once the pointer lets go.
constexpr float kMomentumDamping = 9.0f;
// Below this squared speed the content has settled.
constexpr float kSettledMomentum = 1e-8f;
// One pan step moves a scroll bar by this share of its travel.
constexpr float kPanStep = 0.25f;

// How far along its free travel the window lies, from what lies before and after it.
float TravelFraction(float before, float after)
{
    const float travel = before + after;
    return travel > 0.0f ? before / travel : 0.0f;
}

struct Window
{
    Vector2 min;
    Vector2 max;
};

Window VisibleWindow(KitePanel* panel)
{
    const Vector4 clip = panel->GetFinalClipRegion();
    const Vector2 softness = panel->clipSoftness;
    return {Vector2(clip.x - clip.z * 0.5f + softness.x, clip.y - clip.w * 0.5f + softness.y),
            Vector2(clip.x + clip.z * 0.5f - softness.x, clip.y + clip.w * 0.5f - softness.y)};
}
} // namespace

void KiteScrollView::Awake()
{
    TakeParts();
}

void KiteScrollView::TakeParts()
{
    m_Transform = GetTransform();
    m_Panel = GetComponent<KitePanel>();
}

bool KiteScrollView::CanMoveHorizontally() const
{
    return movement == kHorizontal || movement == kUnrestricted || (movement == kCustom && customMovement.x != 0.0f);
}

bool KiteScrollView::CanMoveVertically() const
{
    return movement == kVertical || movement == kUnrestricted || (movement == kCustom && customMovement.y != 0.0f);
}

Vector3 KiteScrollView::AlongMovement(Vector3 offset) const
{
    switch (movement)
    {
    case kHorizontal:
        return Vector3(offset.x, 0.0f, 0.0f);
    case kVertical:
        return Vector3(0.0f, offset.y, 0.0f);
    case kUnrestricted:
        return Vector3(offset.x, offset.y, 0.0f);
    case kCustom:
        break;
    }
    return Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0.0f);
}

Bounds KiteScrollView::GetBounds()
{
    if (!m_BoundsMeasured)
    {
        if (m_Transform == nullptr)
            TakeParts();
        m_Bounds = KiteMath::RelativeWidgetBounds(m_Transform.Get(), m_Transform.Get());
        m_BoundsMeasured = true;
    }
    return m_Bounds;
}

void KiteScrollView::HandlePress(bool pressed)
{
    if (UICamera::GetCurrentScheme() == UICamera::kControllerScheme || !GetIsActiveAndEnabled())
        return;
    if (m_Transform == nullptr)
        TakeParts();
    if (pressed)
    {
        m_Momentum = Vector3();
        m_Scroll = 0.0f;
        if (KiteSpringPanel* spring = GetComponent<KiteSpringPanel>())
            spring->SetEnabled(false);
        m_Pressed = true;
        m_LastPosition = UICamera::lastHitPoint;
        m_Plane = TessalyEngine::PlaneEquation(m_Transform->TransformDirection(Vector3::BackAxis()), m_LastPosition);
        return;
    }
    if (!m_Pressed)
        return;
    m_Pressed = false;
    if (TessalyEngine::Object::IsAlive(centerOnChild.Get()))
        centerOnChild->CenterNearest();
    else if (restrictWithinPanel && TessalyEngine::Object::IsAlive(m_Panel.Get()) && m_Panel->HasClipping())
        RestrictWithinBounds(dragEffect == kNoDragEffect);
    if (onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void KiteScrollView::HandleDrag()
{
    TessalyEngine::Camera* camera = UICamera::currentCamera.Get();
    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (!m_Pressed || !GetIsActiveAndEnabled() || !TessalyEngine::Object::IsAlive(camera) || touch == nullptr ||
        !TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return;
    const TessalyEngine::Ray ray = camera->ScreenPointToRay(Vector3(touch->pos.x, touch->pos.y, 0.0f));
    float distance = 0.0f;
    if (!m_Plane.IntersectRay(ray, distance))
        return;
    const Vector3 hit = Vector3::Add(ray.origin, Vector3::MulScalar(ray.direction, distance));
    const Vector3 offset = AlongMovement(
        Vector3::Sub(m_Transform->InverseTransformPoint(hit), m_Transform->InverseTransformPoint(m_LastPosition)));
    m_LastPosition = hit;
    MoveRelative(offset);
    // Half of the earlier momentum stays, so a slow last step after a fast drag still throws.
    m_Momentum = Vector3::Add(Vector3::MulScalar(m_Momentum, 0.5f), Vector3::MulScalar(offset, momentumAmount * 0.01f));
    if (restrictWithinPanel && m_Panel->HasClipping() && dragEffect != kMomentumAndSpring)
        RestrictWithinBounds(true);
}

void KiteScrollView::HandleScroll(float delta)
{
    if (GetIsActiveAndEnabled())
        m_Scroll += delta * scrollWheelFactor;
}

void KiteScrollView::HandlePan(Vector2 delta)
{
    KiteProgressBar* horizontal = horizontalScrollBar.Get();
    KiteProgressBar* vertical = verticalScrollBar.Get();
    if (horizontal == nullptr && vertical == nullptr)
    {
        HandleScroll(movement == kHorizontal ? delta.x : delta.y);
        return;
    }
    if (horizontal != nullptr)
        horizontal->SetValue(horizontal->GetValue() + delta.x * kPanStep);
    // Bars run from the top down while a positive pan points up.
    if (vertical != nullptr)
        vertical->SetValue(vertical->GetValue() - delta.y * kPanStep);
    UpdatePosition();
}

void KiteScrollView::LateUpdate()
{
    // Without its panel a scroll view has no window to move the content under.
    if (m_Pressed || !TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return;
    if (m_Scroll != 0.0f)
    {
        // A wheel turned up shows what lies above or to the left: the content moves down or right.
        m_Momentum = Vector3::Add(m_Momentum, AlongMovement(Vector3(m_Scroll, -m_Scroll, 0.0f)));
        m_Scroll = 0.0f;
    }
    if (Vector3::SquaredLength(m_Momentum) <= kSettledMomentum)
    {
        m_Momentum = Vector3();
        return;
    }
    MoveRelative(KiteMath::SpringDampen(m_Momentum, kMomentumDamping, TessalyEngine::Time::GetUnscaledDeltaTime()));
    if (!restrictWithinPanel || !m_Panel->HasClipping())
        return;
    if (KiteTools::GetActive(centerOnChild.Get()))
    {
        // A centring that steps on flicks picks its item at the release; the momentum would only fight it.
        if (centerOnChild->flickThreshold != 0.0f)
        {
            m_Momentum = Vector3();
            m_Scroll = 0.0f;
        }
        else
        {
            centerOnChild->CenterNearest();
        }
    }
    else if (dragEffect != kMomentum)
    {
        RestrictWithinBounds(false);
    }
}

void KiteScrollView::MoveRelative(Vector3 offset)
{
    if (m_Transform == nullptr)
        TakeParts();
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return;
    m_Transform->SetLocalPosition(Vector3::Add(m_Transform->GetLocalPosition(), offset));
    const Vector2 clipOffset = m_Panel->GetClipOffset();
    m_Panel->SetClipOffset(Vector2(clipOffset.x - offset.x, clipOffset.y - offset.y));
    UpdateScrollBars(false);
}

bool KiteScrollView::RestrictWithinBounds(bool instant)
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return false;
    const Bounds bounds = GetBounds();
    Vector3 constraint = m_Panel->CalculateConstrainOffset(Vector2(bounds.GetMin().x, bounds.GetMin().y),
                                                           Vector2(bounds.GetMax().x, bounds.GetMax().y));
    if (!CanMoveHorizontally())
        constraint.x = 0.0f;
    if (!CanMoveVertically())
        constraint.y = 0.0f;
    if (Vector3::SquaredLength(constraint) == 0.0f)
        return false;
    m_Momentum = Vector3();
    m_Scroll = 0.0f;
    if (!instant && dragEffect == kMomentumAndSpring)
        KiteSpringPanel::Begin(GetGameObject(), Vector3::Add(m_Transform->GetLocalPosition(), constraint),
                               kSpringBackStrength);
    else
        MoveRelative(constraint);
    return true;
}

void KiteScrollView::UpdateScrollBars(bool recalculate)
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()) ||
        (horizontalScrollBar == nullptr && verticalScrollBar == nullptr))
        return;
    if (recalculate)
        m_BoundsMeasured = false;
    const Bounds bounds = GetBounds();
    const Window window = VisibleWindow(m_Panel.Get());
    if (horizontalScrollBar != nullptr)
        horizontalScrollBar->SetValue(
            TravelFraction(window.min.x - bounds.GetMin().x, bounds.GetMax().x - window.max.x));
    if (verticalScrollBar != nullptr)
        verticalScrollBar->SetValue(TravelFraction(bounds.GetMax().y - window.max.y, window.min.y - bounds.GetMin().y));
}

void KiteScrollView::UpdatePosition()
{
    SetDragAmount(horizontalScrollBar != nullptr ? horizontalScrollBar->GetValue() : 0.0f,
                  verticalScrollBar != nullptr ? verticalScrollBar->GetValue() : 0.0f);
}

void KiteScrollView::ResetPosition()
{
    if (!GetIsActiveAndEnabled())
        return;
    m_BoundsMeasured = false;
    SetDragAmount(0.0f, 0.0f);
}

void KiteScrollView::SetDragAmount(float x, float y)
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        return;
    const Bounds bounds = GetBounds();
    const Window window = VisibleWindow(m_Panel.Get());
    Vector3 shift;
    if (CanMoveHorizontally())
    {
        const float travel = (bounds.GetMax().x - bounds.GetMin().x) - (window.max.x - window.min.x);
        const float wantedMin = bounds.GetMin().x + (travel > 0.0f ? x * travel : 0.0f);
        shift.x = window.min.x - wantedMin;
    }
    if (CanMoveVertically())
    {
        const float travel = (bounds.GetMax().y - bounds.GetMin().y) - (window.max.y - window.min.y);
        const float wantedMax = bounds.GetMax().y - (travel > 0.0f ? y * travel : 0.0f);
        shift.y = window.max.y - wantedMax;
    }
    m_Momentum = Vector3();
    MoveRelative(shift);
}
} // namespace Game
