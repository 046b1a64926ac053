#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Random.h"

// The four-lane generator a module draws per-particle values from, four particles at a time. Before
// the system seeds it every lane stands at seed 0's state; Seed gives lane i the seed s + 367·i.
class Random4
{
public:
    Random4() { m_Lanes.SetSeedInEveryLane(0); }

    void Seed(uint32_t seed) { m_Lanes.SetSeed(seed); }
    void Get(uint32_t out[Rand4::kLanes]) { m_Lanes.Get(out); }

private:
    Rand4 m_Lanes;
};
