#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/BitArithmetic.h"

namespace
{
TEST(BitArithmeticTest, BitHelpers)
{
    EXPECT_EQ(BitWordCount(0), 0);
    EXPECT_EQ(BitWordCount(1), 1);
    EXPECT_EQ(BitWordCount(32), 1);
    EXPECT_EQ(BitWordCount(33), 2);
    EXPECT_EQ(AllOnes(), -1);
    EXPECT_EQ(BitwiseNot(0x0F), ~0x0F);
}
} // namespace
