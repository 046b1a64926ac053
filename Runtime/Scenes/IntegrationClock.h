#pragma once
#include <cstdint>

// The clock the main thread's integration budget is measured on: the engine's monotonic clock unless
// another is put in its place, so that how much one frame integrates can be made independent of the
// machine's speed. Ticks are nanoseconds, as the engine's clock's.
using IntegrationClockFunction = uint64_t (*)();

uint64_t IntegrationClockNow();
// Null puts the engine's clock back.
void SetIntegrationClock(IntegrationClockFunction clock);
// Whole milliseconds of the integration clock since start.
uint64_t IntegrationMillisecondsSince(uint64_t start);
