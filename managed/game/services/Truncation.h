#pragma once
#include <cstdint>
#include <limits>

namespace Game
{
// An amount computed in floating point, truncated toward zero into an int. NaN gives 0 and a value past
// either end of int gives that end: a plain conversion of those is undefined behaviour.
inline int32_t TruncateToInt(double value)
{
    // NaN is the one value unequal to itself; <cmath> would add thousands of lines to its includers.
    if (value != value)
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
} // namespace Game
