#include "Runtime/Core/Threads/Clock.h"

#include <ctime>

uint64_t MachAbsoluteTime()
{
    // CLOCK_MONOTONIC cannot fail on Linux for a valid timespec.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t MachTicksToNanoseconds(uint64_t ticks)
{
    return ticks;
}

double MonotonicTimeSeconds()
{
    static const uint64_t s_FirstTicks = MachAbsoluteTime();
    return static_cast<double>(MachTicksToNanoseconds(MachAbsoluteTime() - s_FirstTicks)) * 1e-9;
}
