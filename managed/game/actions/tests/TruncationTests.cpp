#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "managed/game/services/Truncation.h"

namespace Game
{
namespace
{
TEST(Truncation, AmountsTruncateTowardZeroAndSaturateWhereAPlainCastIsUndefined)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct
    {
        double value;
        int32_t expected;
    } const cases[] = {
        {10.5, 10},
        {-10.5, -10},
        {0.999, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {3e9, kMax},
        {-3e9, kMin},
        {2147483647.0, kMax},
        {-2147483648.0, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, TruncateToInt(c.value)) << c.value;
}
} // namespace
} // namespace Game
