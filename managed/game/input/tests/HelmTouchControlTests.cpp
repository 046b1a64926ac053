#include <gtest/gtest.h>

#include <cmath>

#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/touch/HelmTouchControl.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using HelmTouchControlTest = HelmInputTest;

TEST_F(HelmTouchControlTest, SnappingTurnsToTheNearestDirectionAndKeepsTheLength)
{
    const float length = std::sqrt(0.7f * 0.7f + 0.8f * 0.8f);
    const struct
    {
        const char* name;
        Vector2 vector;
        int32_t directions;
        float x, y;
    } cases[] = {
        {"near up", Vector2(0.7f, 0.8f), 4, 0.0f, length},
        {"near right", Vector2(0.8f, 0.7f), 4, length, 0.0f},
        {"near down", Vector2(0.1f, -2.0f), 4, 0.0f, -std::sqrt(4.01f)},
        {"near left", Vector2(-3.0f, 0.5f), 4, -std::sqrt(9.25f), 0.0f},
        {"eight ways", Vector2(1.0f, 0.9f), 8, std::sqrt(0.905f), std::sqrt(0.905f)},
        {"none", Vector2(0.3f, -0.4f), 0, 0.3f, -0.4f},
        // 90 degrees is two and a half steps of 36: the even step, 72 degrees from up, wins.
        {"half a step", Vector2(2.0f, 0.0f), 10, 2.0f * std::sin(72.0f * 3.14159265f / 180.0f),
         2.0f * std::cos(72.0f * 3.14159265f / 180.0f)},
    };
    for (const auto& c : cases)
    {
        const Vector2 snapped = HelmTouchControl::SnapTo(c.vector, c.directions);
        EXPECT_NEAR(snapped.x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(snapped.y, c.y, 1e-4f) << c.name;
    }
}

TEST_F(HelmTouchControlTest, SnappingByAngleMatchesTheDirectionCount)
{
    const Vector2 byCount = HelmTouchControl::SnapTo(Vector2(0.8f, 0.7f), 4);
    const Vector2 byAngle = HelmTouchControl::SnapTo(Vector2(0.8f, 0.7f), 90.0f);
    EXPECT_FLOAT_EQ(byCount.x, byAngle.x);
    EXPECT_FLOAT_EQ(byCount.y, byAngle.y);
    EXPECT_NEAR(byAngle.x, 1.063f, 1e-3f);
}
} // namespace
} // namespace Game
