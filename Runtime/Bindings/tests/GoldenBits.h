#pragma once
#include <bit>
#include <cstdint>

#include "managed/engine/Vector3.h"

// The golden tables hold floats as their bit patterns; these read and write them.
namespace goldenbits
{
inline float F(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

inline uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

inline TessalyEngine::Vector3 V3(const uint32_t* a)
{
    return TessalyEngine::Vector3(F(a[0]), F(a[1]), F(a[2]));
}
} // namespace goldenbits
