#include "Runtime/Bindings/RandomBindings.h"

#include <bit>

#include "Runtime/Core/Math/Random.h"

float RandomRange(float min, float max)
{
    // Just above 2^-23, so the largest 23-bit value rounds to exactly 1 and both ends are reachable.
    const float kScale = std::bit_cast<float>(0x34000001u);
    const float u = static_cast<float>(GetGlobalRand().Get() & 0x7FFFFFu) * kScale;
    return u * min + (1.0f - u) * max;
}

int32_t RandomRangeInt(int32_t min, int32_t max)
{
    // Differences and sums wrap on 32 bits, so ranges wider than the positive integers still work.
    const uint32_t umin = static_cast<uint32_t>(min);
    const uint32_t umax = static_cast<uint32_t>(max);
    if (min < max)
        return static_cast<int32_t>(umin + GetGlobalRand().Get() % (umax - umin));
    if (min > max)
        return static_cast<int32_t>(umin - GetGlobalRand().Get() % (umin - umax));
    return min;
}

void RandomGetState(uint32_t* words)
{
    const Rand::State state = GetGlobalRand().GetState();
    words[0] = state.x;
    words[1] = state.y;
    words[2] = state.z;
    words[3] = state.w;
}

void RandomSetState(uint32_t* words)
{
    GetGlobalRand().SetState({words[0], words[1], words[2], words[3]});
}
