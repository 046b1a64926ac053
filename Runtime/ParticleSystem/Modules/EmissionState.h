#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Random.h"

// A system's running emission bookkeeping beside the emission module's settings: the fraction of a
// particle carried to the next count, how the last count's particles spread over their step, and the
// generator both count functions draw from.
struct EmissionState
{
    // 1 / the amount the last count computed; 1 when that amount was below 0.0001.
    float spacing = 1.0f;
    // In [0, 1).
    float accumulator = 0.0f;
    Rand random;
};
