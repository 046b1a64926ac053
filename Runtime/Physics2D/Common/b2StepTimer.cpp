#include "Runtime/Physics2D/Common/b2StepTimer.h"

#include <ctime>

namespace
{
void ReadClock(int64_t& seconds, int64_t& microseconds)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    seconds = now.tv_sec;
    microseconds = now.tv_nsec / 1000;
}
} // namespace

void b2StepTimer::Reset()
{
    ReadClock(m_StartSeconds, m_StartMicroseconds);
}

float b2StepTimer::ElapsedMilliseconds() const
{
    int64_t seconds, microseconds;
    ReadClock(seconds, microseconds);
    return static_cast<float>(seconds - m_StartSeconds) * 1000.0f +
           static_cast<float>(microseconds - m_StartMicroseconds) * 0.001f;
}
