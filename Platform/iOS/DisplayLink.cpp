#include "Platform/iOS/DisplayLink.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "Platform/iOS/RunLoop.h"

namespace ios
{
namespace
{
std::atomic<double> s_FixedTickSeconds{0.0};
// Virtual refreshes so far, main thread only; time is counted in whole ticks so that it does not drift.
uint64_t s_FixedTicks = 0;

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

void DisplayClock::SetFixedTickSeconds(double seconds)
{
    s_FixedTickSeconds.store(seconds > 0.0 ? seconds : 0.0);
}

double DisplayClock::FixedTickSeconds()
{
    return s_FixedTickSeconds.load();
}

double DisplayClock::Now()
{
    const double fixedTick = FixedTickSeconds();
    return fixedTick > 0.0 ? static_cast<double>(s_FixedTicks) * fixedTick : MonotonicSeconds();
}

double DisplayClock::WaitForNextRefresh()
{
    const double fixedTick = FixedTickSeconds();
    if (fixedTick > 0.0)
    {
        s_FixedTicks++;
        return static_cast<double>(s_FixedTicks) * fixedTick;
    }
    // Refreshes fall on whole multiples of the interval, as the display's vertical sync does.
    const double now = MonotonicSeconds();
    const double next = (std::floor(now / kRefreshInterval) + 1.0) * kRefreshInterval;
    timespec until{};
    until.tv_sec = static_cast<time_t>(next);
    until.tv_nsec = static_cast<long>((next - static_cast<double>(until.tv_sec)) * 1e9);
    if (until.tv_nsec >= 1000000000L)
    {
        until.tv_sec++;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
    {
    }
    return next;
}

DisplayLink::DisplayLink(std::function<void()> target) : m_Target(std::move(target)) {}

DisplayLink::~DisplayLink()
{
    Invalidate();
}

void DisplayLink::SetFrameInterval(int interval)
{
    m_FrameInterval = interval < 1 ? 1 : interval;
}

void DisplayLink::Invalidate()
{
    m_Valid = false;
    if (m_RunLoop != nullptr)
    {
        RunLoop* runLoop = m_RunLoop;
        m_RunLoop = nullptr;
        runLoop->RemoveDisplayLink(this);
    }
}

void DisplayLink::AddToRunLoop(RunLoop& runLoop)
{
    if (!m_Valid || m_RunLoop != nullptr)
        return;
    m_RunLoop = &runLoop;
    runLoop.AddDisplayLink(this);
}

void DisplayLink::Refresh(double time)
{
    if (!m_Valid || m_Paused)
        return;
    if (++m_RefreshesSinceFire < static_cast<uint64_t>(m_FrameInterval))
        return;
    m_RefreshesSinceFire = 0;
    m_Timestamp = time;
    m_Target();
}
} // namespace ios
