#include <gtest/gtest.h>

#include "managed/game/input/touch/HelmTouchLayout.h"

namespace Game
{
namespace
{
TEST(HelmTouchLayout, AnchorsNameTheNineViewPointsAndOthersTheOrigin)
{
    const struct
    {
        int32_t anchor;
        float x, y;
    } cases[] = {{0, 0, 1}, {1, 0, 0.5f}, {2, 0, 0}, {3, 0.5f, 1}, {4, 0.5f, 0.5f}, {5, 0.5f, 0},
                 {6, 1, 1}, {7, 1, 0.5f}, {8, 1, 0}, {9, 0, 0},    {-1, 0, 0}};
    for (const auto& c : cases)
    {
        const TessalyEngine::Vector2 point = HelmTouchLayout::AnchorToViewPoint(c.anchor);
        EXPECT_FLOAT_EQ(point.x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(point.y, c.y) << c.anchor;
    }
}

TEST(HelmTouchLayout, RoundingTakesHalvesToTheEvenNeighbour)
{
    const struct
    {
        float x, y, roundedX, roundedY;
    } cases[] = {
        {0.5f, 1.5f, 0, 2}, {-0.5f, -1.5f, 0, -2}, {2.5f, 3.5f, 2, 4}, {10.5f, 11.5f, 10, 12}, {0.4f, -0.6f, 0, -1}};
    for (const auto& c : cases)
    {
        const TessalyEngine::Vector2 rounded = HelmTouchLayout::RoundVector(TessalyEngine::Vector2(c.x, c.y));
        EXPECT_FLOAT_EQ(rounded.x, c.roundedX) << c.x;
        EXPECT_FLOAT_EQ(rounded.y, c.roundedY) << c.y;
    }
}
} // namespace
} // namespace Game
