#include "managed/game/input/touch/HelmTouchStick.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmTouchStick, Game::HelmTouchControl) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
const TessalyEngine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

float Shaped(TessalyEngine::AnimationCurve* curve, float axis)
{
    const float shaped = curve->Evaluate(HelmUtility::Abs(axis));
    return axis < 0.0f ? -shaped : shaped;
}
} // namespace

HelmTouchStick::HelmTouchStick()
    : responseCurve(TessalyEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      ringGraphic(pravix::NewObject<HelmTouchSprite>(20.0f)), knobGraphic(pravix::NewObject<HelmTouchSprite>(10.0f))
{
}

Vector3 HelmTouchStick::RingPosition()
{
    return ringGraphic->Created() ? ringGraphic->Position() : GetTransform()->GetPosition();
}

void HelmTouchStick::SetRingPosition(Vector3 position)
{
    if (ringGraphic->Created())
        ringGraphic->SetPosition(position);
}

Vector3 HelmTouchStick::KnobPosition()
{
    return knobGraphic->Created() ? knobGraphic->Position() : GetTransform()->GetPosition();
}

void HelmTouchStick::SetKnobPosition(Vector3 position)
{
    if (knobGraphic->Created())
        knobGraphic->SetPosition(position);
}

void HelmTouchStick::CreateControl()
{
    ringGraphic->Create(pravix::Literal<"Ring">(), GetTransform(), 1000);
    knobGraphic->Create(pravix::Literal<"Knob">(), GetTransform(), 1001);
}

void HelmTouchStick::DestroyControl()
{
    ringGraphic->Delete();
    knobGraphic->Delete();
    LetGo(m_CurrentTouch);
}

void HelmTouchStick::ConfigureControl()
{
    m_RestPosition = OffsetToWorldPosition(Anchor(), m_Offset, OffsetUnit(), true);
    GetTransform()->SetPosition(m_RestPosition);
    ringGraphic->Refresh(true);
    knobGraphic->Refresh(true);
    m_WorldActiveArea = HelmTouchManager::RectToWorld(m_TouchArea, AreaUnit());
    m_WorldKnobReach = HelmTouchManager::ValueToWorld(knobReach, knobGraphic->SizeUnit());
}

void HelmTouchStick::Update()
{
    if (!ConfigureIfChanged())
    {
        ringGraphic->Refresh();
        knobGraphic->Refresh();
    }
    if (m_CurrentTouch)
        return;
    const float delta = TessalyEngine::Time::GetDeltaTime();
    if (returnRingToRest && Vector3::NotEqual(KnobPosition(), m_RestPosition))
    {
        const Vector3 knobOffset = Vector3::Sub(KnobPosition(), RingPosition());
        const Vector3 ring = Vector3::StepTowards(RingPosition(), m_RestPosition, m_RingReturnSpeed * delta);
        SetRingPosition(ring);
        SetKnobPosition(Vector3::Add(ring, knobOffset));
    }
    if (Vector3::NotEqual(KnobPosition(), RingPosition()))
        SetKnobPosition(Vector3::StepTowards(KnobPosition(), RingPosition(), m_KnobReturnSpeed * delta));
}

void HelmTouchStick::TouchBegan(HelmTouch* touch)
{
    if (m_CurrentTouch)
        return;
    m_TouchOrigin = HelmTouchManager::ScreenPointToWorld(touch->position);
    const bool inArea = m_WorldActiveArea.ContainsPoint(m_TouchOrigin);
    const bool onRing = ringGraphic->ContainsPoint(Vector2(m_TouchOrigin.x, m_TouchOrigin.y));
    if ((inArea || onRing) && moveRingToTouch)
    {
        SetRingPosition(m_TouchOrigin);
        SetKnobPosition(m_TouchOrigin);
    }
    else if (onRing)
    {
        SetKnobPosition(m_TouchOrigin);
        m_TouchOrigin = RingPosition();
    }
    else
    {
        return;
    }
    m_CurrentTouch = touch;
    TouchMoved(touch);
    ringGraphic->SetPressed(true);
    knobGraphic->SetPressed(true);
}

void HelmTouchStick::TouchMoved(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    const Vector3 point = HelmTouchManager::ScreenPointToWorld(touch->position);
    const Vector3 moved = Vector3::Sub(point, m_TouchOrigin);
    const Vector3 direction = Vector3::Normalise(moved);
    const float length = Vector3::Length(moved);
    if (dragRing)
    {
        const float beyond = length > m_WorldKnobReach ? length - m_WorldKnobReach : 0.0f;
        m_TouchOrigin = Vector3::Add(m_TouchOrigin, Vector3::MulScalar(direction, beyond));
        SetRingPosition(m_TouchOrigin);
    }
    const float reach = length < m_WorldKnobReach ? length : m_WorldKnobReach;
    m_KnobTarget = Vector3::Add(m_TouchOrigin, Vector3::MulScalar(direction, reach));
    // A reach of no world units would divide by zero: the stick then stays centred.
    if (HelmUtility::NearZero(m_WorldKnobReach))
        m_Value = Vector3(0.0f, 0.0f, 0.0f);
    else
        m_Value = Vector3::MulScalar(Vector3::Sub(m_KnobTarget, m_TouchOrigin), 1.0f / m_WorldKnobReach);
    m_Value.x = Shaped(responseCurve, m_Value.x);
    m_Value.y = Shaped(responseCurve, m_Value.y);
    SetKnobPosition(m_KnobTarget);
    SetRingPosition(m_TouchOrigin);
}

void HelmTouchStick::TouchEnded(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    m_Value = Vector3(0.0f, 0.0f, 0.0f);
    const float ringDistance = Vector3::DistanceBetween(RingPosition(), m_RestPosition);
    const float knobDistance = Vector3::DistanceBetween(KnobPosition(), RingPosition());
    // A negative duration would never bring them back: they return at once.
    if (returnDuration < 0.0f)
    {
        m_RingReturnSpeed = m_KnobReturnSpeed = 3.4028235e38f;
    }
    else if (HelmUtility::NearZero(returnDuration))
    {
        m_RingReturnSpeed = ringDistance;
        m_KnobReturnSpeed = knobReach;
    }
    else
    {
        m_RingReturnSpeed = ringDistance / returnDuration;
        m_KnobReturnSpeed = knobDistance / returnDuration;
    }
    m_CurrentTouch = nullptr;
    ringGraphic->SetPressed(false);
    knobGraphic->SetPressed(false);
}

void HelmTouchStick::SubmitControlState(uint64_t updateTick, float deltaTime)
{
    SubmitAnalogValue(static_cast<HelmTouchStickTarget>(stickTarget), Vector2(m_Value.x, m_Value.y), lowerDeadZone,
                      upperDeadZone, updateTick, deltaTime);
}

void HelmTouchStick::CommitControlState(uint64_t, float)
{
    CommitAnalog(static_cast<HelmTouchStickTarget>(stickTarget));
}

void HelmTouchStick::DrawGizmos()
{
    ringGraphic->DrawGizmo(RingPosition(), kYellow);
    knobGraphic->DrawGizmo(KnobPosition(), kYellow);
    const Vector3 ring = RingPosition();
    HelmUtility::GizmoCircle(Vector2(ring.x, ring.y), m_WorldKnobReach, TessalyEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    HelmUtility::GizmoRect(m_WorldActiveArea, TessalyEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}
} // namespace Game
