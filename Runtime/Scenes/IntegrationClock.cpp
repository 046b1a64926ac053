#include "Runtime/Scenes/IntegrationClock.h"

#include <atomic>

#include "Runtime/Core/Threads/Clock.h"

namespace integrationclockdetail
{
std::atomic<IntegrationClockFunction> s_Clock{nullptr};
} // namespace integrationclockdetail

uint64_t IntegrationClockNow()
{
    const IntegrationClockFunction clock = integrationclockdetail::s_Clock.load(std::memory_order_acquire);
    return clock != nullptr ? clock() : MachAbsoluteTime();
}

void SetIntegrationClock(IntegrationClockFunction clock)
{
    integrationclockdetail::s_Clock.store(clock, std::memory_order_release);
}

uint64_t IntegrationMillisecondsSince(uint64_t start)
{
    return MachTicksToNanoseconds(IntegrationClockNow() - start) / 1000000;
}
