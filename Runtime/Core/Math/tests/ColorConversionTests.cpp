#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/ColorConversion.h"

namespace
{
TEST(ColorConversion, ChannelsClampAndRoundToBytes)
{
    EXPECT_EQ(ColorRGBA32FromColorRGBAf(ColorRGBAf(1.2f, 0.5f, -3.0f, 1.0f)), ColorRGBA32(255, 128, 0, 255));
    EXPECT_EQ(ColorRGBA32FromColorRGBAf(ColorRGBAf(NAN, 0.0f, 1.0f / 255.0f, 0.998f)), ColorRGBA32(0, 0, 1, 254));
}
} // namespace
