#include <gtest/gtest.h>

#include "Runtime/GI/GIDebugDrawing.h"

namespace
{
TEST(GIDebugDrawingTest, TheTextureRectangleFitsTheScreenAtAPositiveScaleAndKeepsItsSizeOtherwise)
{
    const struct
    {
        int32_t width, height, screenWidth, screenHeight;
        float scale;
        RectInt expected;
    } cases[] = {
        {1024, 512, 1136, 640, 1.0f, {5, 5, 1126, 563}},
        {256, 256, 1136, 640, 0.0f, {5, 5, 256, 256}},
        // Taller than the screen allows: the height is the screen's less the margins.
        {100, 400, 1136, 640, 1.0f, {5, 5, 157, 630}},
        {1024, 512, 1136, 640, 0.5f, {5, 5, 562, 281}},
    };
    for (const auto& c : cases)
    {
        const RectInt rect = GIDebugTextureRect(c.width, c.height, c.screenWidth, c.screenHeight, c.scale);
        EXPECT_EQ(rect.x, c.expected.x);
        EXPECT_EQ(rect.y, c.expected.y);
        EXPECT_EQ(rect.width, c.expected.width) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ(rect.height, c.expected.height) << c.width << "x" << c.height << " at " << c.scale;
    }
}
} // namespace
