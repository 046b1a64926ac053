#pragma once
#include <cstdint>

// Times the world step's phases. Reads the monotonic clock, so a wall-clock change never gives a
// negative phase.
class b2StepTimer
{
public:
    b2StepTimer() { Reset(); }

    void Reset();
    float ElapsedMilliseconds() const;

private:
    int64_t m_StartSeconds = 0;
    int64_t m_StartMicroseconds = 0;
};
