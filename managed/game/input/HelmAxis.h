#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/input/HelmAxisState.h"

namespace Game
{
// A one-axis control: turns the values offered in numbered ticks into a committed state. Within a tick any
// number of feeds come first, then one Commit; of several values the largest magnitude wins and states are
// combined by OR. Main thread; nothing here allocates.
class HelmAxis : public pravix::Object
{
    PRAVIX_OBJECT(HelmAxis, pravix::Object)
public:
    HelmAxis() = default;

    bool PressedNow() const { return m_ThisState.State; }
    bool IsPressed() const { return m_ThisState.State; }
    float Value() const { return m_ThisState.Value; }
    // NullReferenceException for a null control.
    static bool ToBool(HelmAxis* axis);
    static float ToFloat(HelmAxis* axis);
    bool LastPressed() const { return m_LastState.State; }
    float LastValue() const { return m_LastState.Value; }
    float RawValue() const { return m_ThisState.RawValue; }
    // The largest raw magnitude offered so far in the tick, before any dead zone.
    float NextRawValue() const { return m_NextState.RawValue; }
    bool WasPressedThisTick() const { return m_ThisState.State && !m_LastState.State; }
    bool WasReleasedThisTick() const { return m_LastState.State && !m_ThisState.State; }
    bool HasChanged() const { return m_ThisState != m_LastState; }
    bool RepeatedThisTick() const { return m_RepeatedThisTick; }

    uint64_t ChangeTick() const { return m_ChangeTick; }
    void SetChangeTick(uint64_t tick) { m_ChangeTick = tick; }
    // The setters clamp to 0..1.
    float Sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float value);
    float LowerDeadZone() const { return m_LowerDeadZone; }
    void SetLowerDeadZone(float value);
    float UpperDeadZone() const { return m_UpperDeadZone; }
    void SetUpperDeadZone(float value);
    float PressThreshold() const { return m_PressThreshold; }
    void SetPressThreshold(float value);
    bool Raw() const { return m_Raw; }
    void SetRaw(bool raw) { m_Raw = raw; }
    float RepeatStartDelay() const { return m_RepeatStartDelay; }
    void SetRepeatStartDelay(float seconds) { m_RepeatStartDelay = seconds; }
    float RepeatInterval() const { return m_RepeatInterval; }
    void SetRepeatInterval(float seconds) { m_RepeatInterval = seconds; }

    // A tick older than the pending one, or a newer tick while the pending one is not committed, raises
    // InvalidOperationException and changes nothing.
    void PrepareForTick(uint64_t tick);
    bool FeedState(bool state, uint64_t tick, float deltaTime);
    // False when the value's magnitude does not exceed what the tick already holds.
    bool FeedValue(float value, uint64_t tick, float deltaTime);
    // Writes the value as it stands: no dead zone, no magnitude test, never raises.
    void SetValue(float value, uint64_t tick);
    void Commit();
    void FeedStateAndCommit(bool state, uint64_t tick, float deltaTime);
    void FeedValueAndCommit(float value, uint64_t tick, float deltaTime);

protected:
    // From here on feeds, writes and commits change nothing.
    void MakeInert() { m_Inert = true; }

private:
    void BeginTick(uint64_t tick);

    uint64_t m_ChangeTick = 0;
    float m_Sensitivity = 1.0f;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
    float m_PressThreshold = 0.0f;
    float m_RepeatStartDelay = 0.8f;
    float m_RepeatInterval = 0.1f;
    bool m_Raw = false;
    bool m_Inert = false;
    uint64_t m_PendingTick = 0;
    bool m_PendingCommit = false;
    float m_NextRepeatTime = 0.0f;
    bool m_RepeatedThisTick = false;
    HelmAxisState m_LastState;
    HelmAxisState m_NextState;
    HelmAxisState m_ThisState;
};
} // namespace Game
