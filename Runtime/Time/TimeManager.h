#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"

// The game's clocks: the frame time that advances once per frame by the elapsed real time times the
// time scale, the fixed time that the fixed-step loop advances in steps of the fixed delta, and the
// frame count. Manager table index 7. Main thread.
class TimeManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(TimeManager)

public:
    static constexpr int32_t kClassID = 5;
    // The advance of the frame after a change of the pause state, before scaling.
    static constexpr double kPauseChangeDeltaTime = 0.02;
    using RealTimeClock = double (*)();

    TimeManager(MemLabel label, ObjectCreationMode creationMode);

    void ResetToDefaults() override;

    // Stored: "Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale", "Maximum Particle Timestep".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Back to time 0 for a new run: the next frame does not advance and the next fixed-step check
    // answers true once.
    void ResetTime();
    // The per-frame advance (the player loop's first step).
    void Update() override;
    // Whether another fixed step is due; while one runs the time that scripts read is the fixed time,
    // afterwards the frame's time again.
    bool StepFixedTime();
    // Whether StepFixedTime would step now, without stepping: after a reset, or once the fixed time
    // plus the fixed delta has reached the frame time.
    bool IsFixedStepDue() const;
    // The next frame advances by the pause-change delta times the time scale.
    void NotifyPauseStateChanged() { m_PauseStateChanged = true; }
    // A level finished loading: the time since the level loaded starts again from here.
    void DidFinishLoadingLevel() { m_LevelLoadOffset = -m_CurrentTime; }

    // Where real time comes from; null restores the monotonic clock.
    void SetRealTimeClock(RealTimeClock clock);

    // The time scripts read: the fixed time inside the fixed-step loop, else the frame time.
    double GetCurrentTime() const { return m_IsUsingFixedTime ? m_FixedTime : m_CurrentTime; }
    double GetFrameTime() const { return m_CurrentTime; }
    double GetFixedTime() const { return m_FixedTime; }
    double GetTimeSinceLevelLoad() const { return GetCurrentTime() + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_IsUsingFixedTime ? m_FixedDeltaTime : m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_SmoothDeltaTime; }
    // 1 / delta, 1 when the delta is at most 1e-5 s.
    float GetInvDeltaTime() const;
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    bool IsUsingFixedTime() const { return m_IsUsingFixedTime; }
    double GetRealtimeSinceStartup() const;

    float GetTimeScale() const { return m_TimeScale; }
    // 0 to 100 inclusive; anything else is refused with an error.
    void SetTimeScale(float scale);
    float GetFixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);
    float GetMaximumParticleDeltaTime() const { return m_MaximumParticleDeltaTime; }

private:
    double RealTimeNow() const;

    // Stored settings.
    float m_FixedDeltaTime = 0.02f;
    float m_MaximumDeltaTime = 1.0f / 3.0f;
    float m_TimeScale = 1.0f;
    float m_MaximumParticleDeltaTime = 0.03f;

    // The run's clocks.
    double m_CurrentTime = 0.0;
    double m_FixedTime = 0.0;
    double m_UnscaledTime = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_RealTimeAtStartup = 0.0;
    double m_LastRealTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_SmoothDeltaTime = 0.0f;
    int32_t m_FrameCount = 0;
    bool m_FirstFrameAfterReset = true;
    bool m_FirstFixedStepAfterReset = true;
    bool m_IsUsingFixedTime = false;
    bool m_PauseStateChanged = false;
    RealTimeClock m_Clock = nullptr;
};

// The loaded time manager, or null.
TimeManager* GetTimeManager();
