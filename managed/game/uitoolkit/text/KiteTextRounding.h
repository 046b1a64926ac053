#pragma once
#include <cmath>
#include <cstdint>

namespace Game
{
// The text layer's rounding: to the nearest whole number, exact halves to the even neighbour, in double
// precision from the float.
inline float RoundHalfEven(float value)
{
    return static_cast<float>(std::nearbyint(static_cast<double>(value)));
}

inline int32_t RoundHalfEvenToInt(float value)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(value)));
}
} // namespace Game
