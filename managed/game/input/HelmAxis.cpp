#include "managed/game/input/HelmAxis.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmAxis, pravix::Object) {}

namespace Game
{
bool HelmAxis::ToBool(HelmAxis* axis)
{
    return pravix::Ref<HelmAxis>(axis)->IsPressed();
}

float HelmAxis::ToFloat(HelmAxis* axis)
{
    return pravix::Ref<HelmAxis>(axis)->Value();
}

void HelmAxis::SetSensitivity(float value)
{
    m_Sensitivity = TessalyEngine::Mathf::ClampUnit(value);
}

void HelmAxis::SetLowerDeadZone(float value)
{
    m_LowerDeadZone = TessalyEngine::Mathf::ClampUnit(value);
}

void HelmAxis::SetUpperDeadZone(float value)
{
    m_UpperDeadZone = TessalyEngine::Mathf::ClampUnit(value);
}

void HelmAxis::SetPressThreshold(float value)
{
    m_PressThreshold = TessalyEngine::Mathf::ClampUnit(value);
}

void HelmAxis::PrepareForTick(uint64_t tick)
{
    if (m_PendingTick > tick)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"A control cannot be updated for a tick before its pending tick.">()));
    if (m_PendingTick != tick && m_PendingCommit)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"A control cannot be updated for a new tick before its previous tick is committed.">()));
    if (m_PendingTick != tick)
        BeginTick(tick);
}

void HelmAxis::BeginTick(uint64_t tick)
{
    m_LastState = m_ThisState;
    m_NextState.Reset();
    m_PendingTick = tick;
    m_PendingCommit = true;
}

bool HelmAxis::FeedState(bool state, uint64_t tick, float)
{
    if (m_Inert)
        return false;
    PrepareForTick(tick);
    m_NextState.SetState(m_NextState.State || state);
    return state;
}

bool HelmAxis::FeedValue(float value, uint64_t tick, float)
{
    if (m_Inert)
        return false;
    PrepareForTick(tick);
    if (HelmUtility::Abs(value) <= HelmUtility::Abs(m_NextState.RawValue))
        return false;
    m_NextState.RawValue = value;
    if (!m_Raw)
        value = HelmUtility::DeadZoneValue(value, m_LowerDeadZone, m_UpperDeadZone);
    m_NextState.SetValue(value, m_PressThreshold);
    return true;
}

void HelmAxis::SetValue(float value, uint64_t tick)
{
    if (m_Inert)
        return;
    if (m_PendingTick < tick)
        BeginTick(tick);
    m_NextState.RawValue = value;
    m_NextState.SetValue(value, m_PressThreshold);
}

void HelmAxis::Commit()
{
    if (m_Inert)
        return;
    m_ThisState = m_NextState;
    m_RepeatedThisTick = false;
    // Real time, so that a paused or slowed game repeats at the same pace.
    const float now = TessalyEngine::Time::GetRealtimeSinceStartup();
    if (m_LastState.State && !m_ThisState.State)
        m_NextRepeatTime = 0.0f;
    else if (m_ThisState.State && !m_LastState.State)
        m_NextRepeatTime = now + m_RepeatStartDelay;
    else if (m_ThisState.State && m_LastState.State && now >= m_NextRepeatTime)
    {
        m_RepeatedThisTick = true;
        m_NextRepeatTime = TessalyEngine::Time::GetRealtimeSinceStartup() + m_RepeatInterval;
    }
    if (m_ThisState != m_LastState)
        m_ChangeTick = m_PendingTick;
    m_PendingCommit = false;
}

void HelmAxis::FeedStateAndCommit(bool state, uint64_t tick, float deltaTime)
{
    FeedState(state, tick, deltaTime);
    Commit();
}

void HelmAxis::FeedValueAndCommit(float value, uint64_t tick, float deltaTime)
{
    FeedValue(value, tick, deltaTime);
    Commit();
}
} // namespace Game
