#pragma once
#include <cstdint>

// The engine's clock helpers. Ticks come from CLOCK_MONOTONIC and are nanoseconds, so the tick time
// base is 1/1.

// The current tick count.
uint64_t MachAbsoluteTime();
uint64_t MachTicksToNanoseconds(uint64_t ticks);
// Seconds since the first call, from any thread.
double MonotonicTimeSeconds();
