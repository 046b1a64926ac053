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

// One count of a closed-form simulation: the particles are made at once, later, already as old as they
// would be by then.
struct ProceduralEmission
{
    // Cycle time at the step's end; start values are read at endTime / lengthInSec.
    float endTime = 0;
    // Time since the step ended; every later step adds its length.
    float age = 0;
    // The emission accumulator after the count, in intervals.
    float accumulator = 0;
    // Seconds between consecutive rate particles.
    float interval = 0;
    int32_t count = 0;
    // How many of count are spread over the step; the rest were born at its end.
    uint64_t rateCount = 0;
};
