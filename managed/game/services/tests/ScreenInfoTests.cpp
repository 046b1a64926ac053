#include <gtest/gtest.h>

#include <cmath>

#include "managed/game/services/ScreenInfo.h"

namespace Game
{
namespace
{
// The density that makes a screen of those pixels that many inches across.
float DpiFor(int32_t width, int32_t height, float inches)
{
    return std::sqrt(static_cast<float>(width * width + height * height)) / inches;
}

TEST(ScreenInfo, TheFormClassFollowsTheRatioThenTheDiagonal)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        float dpi;
        int32_t formClass;
    };
    const Case cases[] = {
        {1024, 768, DpiFor(1024, 768, 5), 1},       {1024, 768, DpiFor(1024, 768, 30), 1},
        {1920, 1080, DpiFor(1920, 1080, 5), 0},     {1920, 1080, DpiFor(1920, 1080, 24), 2},
        {1400, 1000, DpiFor(1400, 1000, 30), 1},    {1920, 1080, 0, 2},
        {1920, 1080, DpiFor(1920, 1080, 19.9f), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.formClass, ScreenInfo::FormClassOf(c.width, c.height, c.dpi))
            << c.width << "x" << c.height << " at " << c.dpi;
    ScreenInfo::FormClassOf(1920, 1080, DpiFor(1920, 1080, 24));
    EXPECT_NEAR(24.0f, ScreenInfo::diagonalInches, 0.01f);
    EXPECT_NEAR(1920.0f / DpiFor(1920, 1080, 24), ScreenInfo::widthInches, 0.01f);
}
} // namespace
} // namespace Game
