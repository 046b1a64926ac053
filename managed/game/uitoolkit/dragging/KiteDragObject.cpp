#include "managed/game/uitoolkit/dragging/KiteDragObject.h"

#include <cmath>

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

PRAVIX_DEFINE_ENUM(Game::KiteDragEffect, "Game.dll", "Game", "KiteDragEffect")
{
    using Game::KiteDragEffect;
    c.Literal("Plain", KiteDragEffect::Plain);
    c.Literal("Momentum", KiteDragEffect::Momentum);
    c.Literal("SpringBack", KiteDragEffect::SpringBack);
}

GAME_CLASS(KiteDragObject, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag Object");
    using Game::KiteDragObject;
}

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Ray;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kObjectDecay = 9.0f;
constexpr float kObjectWheelDecay = 20.0f;
constexpr float kObjectWheelStep = 0.05f;
constexpr float kObjectRestingSpeed = 0.0001f;

// To the nearest whole number, exact halves to the even neighbour.
float RoundHalfEven(float value)
{
    return std::nearbyint(value);
}

Vector3 WorldPositionOf(Transform* target)
{
    return target != nullptr ? target->GetPosition() : Vector3();
}
} // namespace

void KiteDragObject::OnEnable()
{
    if (legacyWheelFactor != 0.0f)
    {
        wheelDirection = Vector3::MulScalar(axisScale, legacyWheelFactor);
        legacyWheelFactor = 0.0f;
    }
    if (contentWidget == nullptr && target != nullptr && TessalyEngine::Application::GetIsPlaying())
        contentWidget = target->GetGameObject()->GetComponent<KiteWidget>();
    m_TargetPosition = WorldPositionOf(target.Get());
}

void KiteDragObject::FindClipPanel()
{
    clipPanel = target != nullptr ? KitePanel::Find(target->GetParent()) : nullptr;
    if (clipPanel == nullptr)
        keepInsidePanel = false;
}

void KiteDragObject::StopMotion()
{
    if (target != nullptr)
    {
        const Vector3 local = target->GetLocalPosition();
        target->SetLocalPosition(Vector3(RoundHalfEven(local.x), RoundHalfEven(local.y), RoundHalfEven(local.z)));
    }
    m_TargetPosition = WorldPositionOf(target.Get());
    m_Velocity = Vector3();
    m_WheelVelocity = Vector3();
}

void KiteDragObject::StopSpring()
{
    if (target == nullptr)
        return;
    if (auto* spring = target->GetGameObject()->GetComponent<KiteSpringPosition>())
        spring->SetEnabled(false);
}

void KiteDragObject::OnPress(bool pressed)
{
    const int32_t id = UICamera::currentTouchId;
    if (id == -2 || id == -3)
        return;
    // A slowed game blocks presses; a paused one (exactly 0) does not.
    const float timeScale = TessalyEngine::Time::GetTimeScale();
    if (timeScale < 0.01f && timeScale != 0.0f)
        return;
    if (!GetEnabled() || !KiteTools::GetActive(GetGameObject()) || target == nullptr)
        return;
    if (pressed)
    {
        if (m_Held)
            return;
        m_PointerId = id;
        m_Held = true;
        m_Moved = false;
        StopMotion();
        if (keepInsidePanel)
        {
            if (clipPanel == nullptr)
                FindClipPanel();
            if (keepInsidePanel)
                UpdateContentBounds();
        }
        StopSpring();
        Transform* facing =
            clipPanel != nullptr ? clipPanel->GetCachedTransform() : UICamera::currentCamera->GetTransform();
        const Vector3 normal =
            TessalyEngine::Quaternion::RotateVector(facing->GetRotation(), Vector3(0.0f, 0.0f, -1.0f));
        m_Plane = TessalyEngine::PlaneEquation(normal, UICamera::lastHitPoint);
    }
    else if (m_Held && m_PointerId == id)
    {
        m_Held = false;
        if (keepInsidePanel && effect == KiteDragEffect::SpringBack && clipPanel != nullptr &&
            clipPanel->ConstrainTargetToBounds(target.Get(), m_Bounds, false))
            StopMotion();
    }
}

void KiteDragObject::OnDrag(Vector2)
{
    if (!m_Held || m_PointerId != UICamera::currentTouchId || !GetEnabled() || !KiteTools::GetActive(GetGameObject()) ||
        target == nullptr)
        return;
    UICameraTouch* touch = UICamera::currentTouch.Get();
    touch->clickMode = UICameraTouch::kClickUnlessMoved;
    const Ray ray = UICamera::currentCamera->ScreenPointToRay(Vector3(touch->pos.x, touch->pos.y, 0.0f));
    float distance = 0.0f;
    if (!m_Plane.IntersectRay(ray, distance))
        return;
    const Vector3 hit = ray.PointAt(distance);
    Vector3 offset = Vector3::Sub(hit, m_LastHit);
    m_LastHit = hit;
    if (!m_Moved)
    {
        // The first drag only fixes where the pointer meets the plane.
        m_Moved = true;
        offset = Vector3();
    }
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        offset = target->InverseTransformDirection(offset);
        offset = Vector3::MulComponents(offset, axisScale);
        offset = target->TransformDirection(offset);
    }
    if (effect != KiteDragEffect::Plain)
        m_Velocity = Vector3::Interpolate(
            m_Velocity, Vector3::Add(m_Velocity, Vector3::MulScalar(offset, momentumFactor * 0.01f)), 0.67f);
    const Vector3 before = target->GetLocalPosition();
    Move(offset);
    if (keepInsidePanel && clipPanel != nullptr)
    {
        m_Bounds.center = Vector3::Add(m_Bounds.center, Vector3::Sub(target->GetLocalPosition(), before));
        if (effect != KiteDragEffect::SpringBack && clipPanel->ConstrainTargetToBounds(target.Get(), m_Bounds, true))
            StopMotion();
    }
}

void KiteDragObject::Move(Vector3 worldOffset)
{
    if (clipPanel == nullptr)
    {
        target->SetPosition(Vector3::Add(target->GetPosition(), worldOffset));
        return;
    }
    m_TargetPosition = Vector3::Add(m_TargetPosition, worldOffset);
    Transform* parent = target->GetParent();
    auto* body = target->GetGameObject()->GetComponent<TessalyEngine::Rigidbody>();
    if (parent != nullptr)
    {
        Vector3 local = parent->GetWorldToLocalMatrix().TransformPointAffine(m_TargetPosition);
        // Whole local units keep the content's pixels crisp.
        local.x = RoundHalfEven(local.x);
        local.y = RoundHalfEven(local.y);
        if (body != nullptr)
            body->SetPosition(parent->GetLocalToWorldMatrix().TransformPointAffine(local));
        else
            target->SetLocalPosition(local);
    }
    else if (body != nullptr)
    {
        body->SetPosition(m_TargetPosition);
    }
    else
    {
        target->SetPosition(m_TargetPosition);
    }
    if (auto* scrollView = clipPanel->GetGameObject()->GetComponent<KiteScrollView>())
        scrollView->UpdateScrollBars(true);
}

void KiteDragObject::Update()
{
    if (target == nullptr)
        return;
    const float dt = KiteUnscaledClock::GetDeltaTime();
    m_Velocity = Vector3::Sub(m_Velocity, m_WheelVelocity);
    m_WheelVelocity = KiteMath::SpringLerp(m_WheelVelocity, Vector3(), kObjectWheelDecay, dt);
    if (Vector3::Length(m_Velocity) < kObjectRestingSpeed)
        return;
    if (m_Held)
    {
        KiteMath::SpringDampen(m_Velocity, kObjectDecay, dt);
        return;
    }
    if (clipPanel == nullptr)
        FindClipPanel();
    Move(KiteMath::SpringDampen(m_Velocity, kObjectDecay, dt));
    if (keepInsidePanel && clipPanel != nullptr)
    {
        UpdateContentBounds();
        if (clipPanel->ConstrainTargetToBounds(target.Get(), m_Bounds, effect == KiteDragEffect::Plain))
            StopMotion();
        else
            StopSpring();
    }
    KiteMath::SpringDampen(m_Velocity, kObjectDecay, dt);
    if (Vector3::Length(m_Velocity) < kObjectRestingSpeed)
        StopMotion();
}

void KiteDragObject::OnScroll(float amount)
{
    if (GetEnabled() && KiteTools::GetActive(GetGameObject()))
        m_WheelVelocity = Vector3::Sub(m_WheelVelocity, Vector3::MulScalar(wheelDirection, amount * kObjectWheelStep));
}

void KiteDragObject::UpdateContentBounds()
{
    Transform* t = clipPanel->GetCachedTransform();
    if (Object::IsAlive(contentWidget.Get()))
    {
        const TessalyEngine::Matrix4x4 toPanel = t->GetWorldToLocalMatrix();
        pravix::Array<Vector3>* corners = contentWidget->GetWorldCorners();
        m_Bounds = TessalyEngine::Bounds(toPanel.TransformPointAffine((*corners)[0]), Vector3());
        for (int32_t i = 1; i < 4; ++i)
            m_Bounds.GrowToInclude(toPanel.TransformPointAffine((*corners)[i]));
    }
    else
    {
        m_Bounds = KiteMath::RelativeWidgetBounds(t, target.Get());
    }
}
} // namespace Game
