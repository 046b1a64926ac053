#include "Runtime/Player/FixedTimeStepper.h"

void FixedTimeStepper::ResetTime()
{
    m_CurrentTime = 0.0;
    m_FixedTime = 0.0;
    m_FirstStepAfterReset = true;
    m_UsingFixedTime = false;
}

bool FixedTimeStepper::StepFixedTime()
{
    if (m_FirstStepAfterReset)
    {
        m_FirstStepAfterReset = false;
        m_UsingFixedTime = true;
        return true;
    }
    // A zero or negative delta could never catch up with the frame; no fixed step is due then.
    if (m_FixedDeltaTime > 0.0 && m_FixedTime + m_FixedDeltaTime <= m_CurrentTime)
    {
        m_FixedTime += m_FixedDeltaTime;
        m_UsingFixedTime = true;
        return true;
    }
    m_UsingFixedTime = false;
    return false;
}
