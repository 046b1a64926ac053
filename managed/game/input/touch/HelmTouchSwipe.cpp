#include "managed/game/input/touch/HelmTouchSwipe.h"

#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchManager.h"

GAME_CLASS(HelmTouchSwipe, Game::HelmTouchControl) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

HelmTouchSwipe::HelmTouchSwipe() : m_TouchArea(25.0f, 25.0f, 50.0f, 50.0f) {}

int32_t HelmTouchSwipe::ButtonTargetForVector(Vector2 direction)
{
    const Vector2 snapped = SnapTo(direction, 90.0f);
    if (Vector2::Equal(snapped, Vector2(0.0f, 1.0f)))
        return upButton;
    if (Vector2::Equal(snapped, Vector2(1.0f, 0.0f)))
        return rightButton;
    if (Vector2::Equal(snapped, Vector2(0.0f, -1.0f)))
        return downButton;
    if (Vector2::Equal(snapped, Vector2(-1.0f, 0.0f)))
        return leftButton;
    return 0;
}

void HelmTouchSwipe::TouchBegan(HelmTouch* touch)
{
    if (m_CurrentTouch)
        return;
    m_BeganPosition = HelmTouchManager::ScreenPointToWorld(touch->position);
    if (!m_WorldActiveArea.ContainsPoint(m_BeganPosition))
        return;
    m_SegmentStart = m_BeganPosition;
    m_CurrentTouch = touch;
    m_Value = Vector3(0.0f, 0.0f, 0.0f);
    m_Armed = true;
    m_NextButtonTarget = 0;
    m_LastButtonTarget = 0;
}

void HelmTouchSwipe::TouchMoved(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    const Vector3 point = HelmTouchManager::ScreenPointToWorld(touch->position);
    const Vector3 segment = Vector3::Sub(point, m_SegmentStart);
    // Shorter movements add up: the next segment is measured from where this one started.
    if (Vector3::Length(segment) < swipeThreshold)
        return;
    m_SegmentStart = point;
    m_Value = Vector3::Normalise(segment);
    if (!m_Armed)
        return;
    const int32_t target = ButtonTargetForVector(Vector2(m_Value.x, m_Value.y));
    if (target != m_LastButtonTarget)
        m_NextButtonTarget = target;
}

void HelmTouchSwipe::TouchEnded(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    m_CurrentTouch = nullptr;
    m_Value = Vector3(0.0f, 0.0f, 0.0f);
    const Vector3 point = HelmTouchManager::ScreenPointToWorld(touch->position);
    const bool tapped = Vector3::DistanceBetween(m_BeganPosition, point) < swipeThreshold;
    m_Armed = tapped;
    m_NextButtonTarget = tapped ? tapButton : 0;
    m_LastButtonTarget = 0;
}

void HelmTouchSwipe::SubmitControlState(uint64_t updateTick, float deltaTime)
{
    const Vector2 direction = SnapTo(Vector2(m_Value.x, m_Value.y), snapDirections);
    SubmitAnalogValue(static_cast<HelmTouchStickTarget>(stickTarget), direction, 0.0f, 1.0f, updateTick, deltaTime);
    for (int32_t code : {upButton, downButton, leftButton, rightButton, tapButton})
        SubmitButtonState(code, m_Armed && m_NextButtonTarget == code, updateTick, deltaTime);
    if (m_Armed && m_NextButtonTarget != 0)
    {
        m_Armed = !singleSwipe;
        m_LastButtonTarget = m_NextButtonTarget;
        m_NextButtonTarget = 0;
    }
}

void HelmTouchSwipe::CommitControlState(uint64_t, float)
{
    CommitAnalog(static_cast<HelmTouchStickTarget>(stickTarget));
    for (int32_t code : {upButton, downButton, leftButton, rightButton, tapButton})
        CommitButton(code);
}
} // namespace Game
