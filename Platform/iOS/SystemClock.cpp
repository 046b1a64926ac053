#include "Platform/iOS/SystemClock.h"

#include <ctime>

namespace ios
{
namespace
{
SystemClock::Source s_DateSource = nullptr;
SystemClock::Source s_UptimeSource = nullptr;

uint64_t Read(clockid_t clock, uint64_t unit)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0 || now.tv_sec < 0)
        return 0;
    return static_cast<uint64_t>(now.tv_sec) * (1000000000u / unit) + static_cast<uint64_t>(now.tv_nsec) / unit;
}
} // namespace

void SystemClock::SetSources(Source dateMilliseconds, Source uptimeNanoseconds)
{
    s_DateSource = dateMilliseconds;
    s_UptimeSource = uptimeNanoseconds;
}

uint64_t SystemClock::DateMilliseconds()
{
    return s_DateSource != nullptr ? s_DateSource() : Read(CLOCK_REALTIME, 1000000);
}

uint64_t SystemClock::UptimeNanoseconds()
{
    return s_UptimeSource != nullptr ? s_UptimeSource() : Read(CLOCK_MONOTONIC, 1);
}
} // namespace ios
