#pragma once
#include "Runtime/Player/PlayerLoop.h"

// The fixed-time-step clock of the frame: the time manager sets the frame's current time and the
// fixed delta; the player loop asks it whether another fixed step is due. While a fixed step runs the
// time that scripts read is the fixed time, otherwise the frame's dynamic time.
class FixedTimeStepper : public PlayerLoopFixedTimeSource
{
public:
    void SetFixedDeltaTime(double seconds) { m_FixedDeltaTime = seconds; }
    double GetFixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetCurrentTime(double seconds) { m_CurrentTime = seconds; }
    double GetCurrentTime() const { return m_CurrentTime; }
    double GetFixedTime() const { return m_FixedTime; }

    // Back to time 0; the first check after it answers true once without advancing.
    void ResetTime();

    // True when the fixed time plus the fixed delta is not later than the current time (advancing the
    // fixed time by the delta), or once after a reset.
    bool StepFixedTime() override;

    bool IsUsingFixedTime() const { return m_UsingFixedTime; }
    // The time scripts read now.
    double GetScriptTime() const { return m_UsingFixedTime ? m_FixedTime : m_CurrentTime; }

private:
    double m_FixedDeltaTime = 0.02;
    double m_CurrentTime = 0.0;
    double m_FixedTime = 0.0;
    bool m_FirstStepAfterReset = true;
    bool m_UsingFixedTime = false;
};
