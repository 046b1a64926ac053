#pragma once
#include <cstdlib>

#include "Platform/PhysX/Foundation.h"

namespace physxbench
{
// The foundation every benchmark of the layer needs, made once for the process.
void EnsureFoundation();

// A fixed sequence of numbers in [0, 1), the same in every run.
class Random
{
public:
    explicit Random(uint32_t seed) : m_State(seed) {}
    float Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<float>(m_State >> 8) / 16777216.0f;
    }

private:
    uint32_t m_State;
};
} // namespace physxbench
