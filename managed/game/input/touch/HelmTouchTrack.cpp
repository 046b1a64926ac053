#include "managed/game/input/touch/HelmTouchTrack.h"

#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchManager.h"

GAME_CLASS(HelmTouchTrack, Game::HelmTouchControl) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

HelmTouchTrack::HelmTouchTrack() : m_TouchArea(25.0f, 25.0f, 50.0f, 50.0f) {}

void HelmTouchTrack::TouchBegan(HelmTouch* touch)
{
    if (m_CurrentTouch)
        return;
    const Vector3 point = HelmTouchManager::ScreenPointToWorld(touch->position);
    if (!m_WorldActiveArea.ContainsPoint(point))
        return;
    m_CurrentPosition = point;
    m_PreviousPosition = point;
    m_CurrentTouch = touch;
}

void HelmTouchTrack::TouchMoved(HelmTouch* touch)
{
    if (touch == m_CurrentTouch.Get())
        m_CurrentPosition = HelmTouchManager::ScreenPointToWorld(touch->position);
}

void HelmTouchTrack::TouchEnded(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    m_CurrentPosition = Vector3(0.0f, 0.0f, 0.0f);
    m_PreviousPosition = Vector3(0.0f, 0.0f, 0.0f);
    m_CurrentTouch = nullptr;
}

void HelmTouchTrack::SubmitControlState(uint64_t updateTick, float deltaTime)
{
    const Vector3 moved = Vector3::MulScalar(Vector3::Sub(m_CurrentPosition, m_PreviousPosition), scale);
    SubmitRawAnalogValue(static_cast<HelmTouchStickTarget>(stickTarget), Vector2(moved.x, moved.y), updateTick,
                         deltaTime);
    m_PreviousPosition = m_CurrentPosition;
}

void HelmTouchTrack::CommitControlState(uint64_t, float)
{
    CommitAnalog(static_cast<HelmTouchStickTarget>(stickTarget));
}
} // namespace Game
