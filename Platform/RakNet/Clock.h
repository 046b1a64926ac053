#pragma once
#include <cstdint>

namespace raknet
{
// Milliseconds of the monotonic clock: the time of the layer's timers and timestamp blocks.
uint64_t GetTimeMs();
} // namespace raknet
