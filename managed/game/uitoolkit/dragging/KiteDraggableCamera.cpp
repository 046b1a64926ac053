#include "managed/game/uitoolkit/dragging/KiteDraggableCamera.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"

GAME_CLASS(KiteDraggableCamera, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Draggable Camera");
    using Game::KiteDraggableCamera;
}

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kCameraDecay = 9.0f;

constexpr float kCameraWheelDecay = 20.0f;

constexpr float kCameraWheelToVelocity = 20.0f;

constexpr float kCameraBackStrength = 13.0f;

constexpr float kCameraRestingSpeed = 0.01f;
} // namespace

void KiteDraggableCamera::Start()
{
    m_Camera = GetComponent<TessalyEngine::Camera>();
    m_Transform = GetTransform();
    m_Root = KiteTools::FindComponentUpwards<KiteRoot>(GetGameObject());
    if (boundsRoot == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(KiteTools::HierarchyPath(GetGameObject()),
                                   pravix::Str(" needs the bounds root set to keep its view in bounds")),
            this);
        SetEnabled(false);
    }
}

Vector3 KiteDraggableCamera::BoundsCorrection()
{
    if (boundsRoot == nullptr || boundsRoot->GetChildCount() == 0)
        return Vector3();
    const TessalyEngine::Rect r = m_Camera->GetRect();
    const float w = static_cast<float>(TessalyEngine::Screen::GetWidth());
    const float h = static_cast<float>(TessalyEngine::Screen::GetHeight());
    const Vector3 lo = m_Camera->ScreenToWorldPoint(Vector3(r.GetXMin() * w, r.GetYMin() * h, 0.0f));
    const Vector3 hi = m_Camera->ScreenToWorldPoint(Vector3(r.GetXMax() * w, r.GetYMax() * h, 0.0f));
    const Vector3 min = m_Bounds.GetMin();
    const Vector3 max = m_Bounds.GetMax();
    const Vector2 offset =
        KiteMath::ConstrainRect(Vector2(min.x, min.y), Vector2(max.x, max.y), Vector2(lo.x, lo.y), Vector2(hi.x, hi.y));
    return Vector3(offset.x, offset.y, 0.0f);
}

bool KiteDraggableCamera::KeepInBounds(bool immediate)
{
    if (!Object::IsAlive(m_Transform.Get()) || !Object::IsAlive(boundsRoot.Get()))
        return false;
    const Vector3 correction = BoundsCorrection();
    if (Vector3::SquaredLength(correction) == 0.0f)
        return false;
    const Vector3 goal = Vector3::Sub(m_Transform->GetPosition(), correction);
    if (immediate)
    {
        m_Transform->SetPosition(goal);
        return true;
    }
    KiteSpringPosition* spring = KiteSpringPosition::Begin(GetGameObject(), goal, kCameraBackStrength);
    spring->inWorldSpace = true;
    spring->unscaledTime = true;
    return true;
}

void KiteDraggableCamera::StopSpring()
{
    if (auto* spring = GetComponent<KiteSpringPosition>())
        spring->SetEnabled(false);
}

void KiteDraggableCamera::HandlePress(bool pressed)
{
    if (pressed)
        m_DragSeen = false;
    if (boundsRoot == nullptr)
        return;
    m_Pressed = pressed;
    if (pressed)
    {
        m_Bounds = KiteMath::AbsoluteWidgetBounds(boundsRoot.Get());
        m_Velocity = Vector2();
        m_WheelVelocity = 0.0f;
        StopSpring();
    }
    else if (effect == KiteDragEffect::SpringBack)
    {
        KeepInBounds(false);
    }
}

void KiteDraggableCamera::HandleDrag(Vector2 delta)
{
    if (skipFirstDrag && !m_DragSeen)
    {
        m_DragSeen = true;
        return;
    }
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->clickMode = UICameraTouch::kClickUnlessMoved;
    if (m_Root != nullptr)
        delta = Vector2::MulScalar(delta, m_Root->GetPixelSizeAdjustment());
    // The camera moves against the pointer, so the content follows the finger.
    const Vector2 offset = Vector2::MultiplyComponents(delta, Vector2(-dragScale.x, -dragScale.y));
    m_Transform->SetLocalPosition(Vector3::Add(m_Transform->GetLocalPosition(), Vector3(offset.x, offset.y, 0.0f)));
    m_Velocity = Vector2::Interpolate(
        m_Velocity, Vector2::Add(m_Velocity, Vector2::MulScalar(offset, 0.01f * momentumFactor)), 0.67f);
    if (effect != KiteDragEffect::SpringBack && KeepInBounds(true))
    {
        m_Velocity = Vector2();
        m_WheelVelocity = 0.0f;
    }
}

void KiteDraggableCamera::HandleScroll(float amount)
{
    if (!GetEnabled() || !KiteTools::GetActive(GetGameObject()))
        return;
    // Turning the wheel the other way first drops what the old direction gathered.
    if ((m_WheelVelocity >= 0.0f) != (amount >= 0.0f))
        m_WheelVelocity = 0.0f;
    m_WheelVelocity += wheelFactor * amount;
}

void KiteDraggableCamera::Update()
{
    const float dt = KiteUnscaledClock::GetDeltaTime();
    if (m_Pressed)
    {
        StopSpring();
        m_WheelVelocity = 0.0f;
    }
    else
    {
        m_Velocity = Vector2::Add(m_Velocity, Vector2::MulScalar(dragScale, m_WheelVelocity * kCameraWheelToVelocity));
        m_WheelVelocity = KiteMath::SpringLerp(m_WheelVelocity, 0.0f, kCameraWheelDecay, dt);
        if (m_Velocity.GetLength() > kCameraRestingSpeed)
        {
            const Vector2 step = KiteMath::SpringDampen(m_Velocity, kCameraDecay, dt);
            m_Transform->SetLocalPosition(Vector3::Add(m_Transform->GetLocalPosition(), Vector3(step.x, step.y, 0.0f)));
            m_Bounds = KiteMath::AbsoluteWidgetBounds(boundsRoot.Get());
            if (!KeepInBounds(effect == KiteDragEffect::Plain))
                StopSpring();
            return;
        }
        m_WheelVelocity = 0.0f;
    }
    KiteMath::SpringDampen(m_Velocity, kCameraDecay, dt);
}
} // namespace Game
