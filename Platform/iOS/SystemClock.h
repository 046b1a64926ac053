#pragma once
#include <cstdint>

namespace ios
{
// The system's two clocks as the platform's services read them: the date (milliseconds since 1970 UTC)
// and the time since the machine started. A host may set sources of its own for both; the player's fixed
// clock does, so that the records a replayed run keeps (session times and ids, report dates) are the same
// in every run. The sources are set before the services start and never change while they run.
class SystemClock
{
public:
    SystemClock() = delete;

    using Source = uint64_t (*)();
    // Null sources return to the real clocks.
    static void SetSources(Source dateMilliseconds, Source uptimeNanoseconds);

    // 0 when the clock cannot be read.
    static uint64_t DateMilliseconds();
    static int64_t DateSeconds() { return static_cast<int64_t>(DateMilliseconds() / 1000); }
    static uint64_t UptimeNanoseconds();
};
} // namespace ios
