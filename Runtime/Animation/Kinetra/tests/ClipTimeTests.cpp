#include <gtest/gtest.h>

#include "Runtime/Animation/Kinetra/ClipTime.h"

using kinetra::ComputeClipTime;

TEST(ClipTime, LoopsClampsAndReversesTheNormalisedTime)
{
    struct Case
    {
        bool loop;
        float time;
        float cycleOffset;
        float speed;
        float position;
        float cycle;
    };
    const Case cases[] = {
        {true, 2.25f, 0, 1, 0.25f, 2},     {true, -0.25f, 0, 1, 0.75f, -0.0f}, {true, 0.25f, 0, -1, 0.75f, 0},
        {true, 0.25f, 0, -0.0f, 0.75f, 0}, {true, 0.5f, 0.75f, 1, 0.25f, 1},   {true, -1.25f, 0, 1, 0.75f, -1},
        {false, 1.7f, 0, 1, 1, 0},         {false, -0.3f, 0, 1, 0, 0},         {false, 0.4f, 0.5f, 1, 0.4f, 0},
        {false, 0.25f, 0, -1, 0.75f, 0},
    };
    for (const Case& c : cases)
    {
        float position = -1, cycle = -1;
        // A clip from 1 s to 3 s: the result is 1 + 2 × position.
        const float seconds =
            ComputeClipTime(c.loop, position, cycle, c.time < 0, c.time, 1, 3, c.cycleOffset, c.speed);
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.time << " " << c.speed);
        EXPECT_FLOAT_EQ(position, c.position);
        EXPECT_FLOAT_EQ(cycle, c.cycle);
        EXPECT_FLOAT_EQ(seconds, 1 + 2 * c.position);
    }
}

TEST(ClipTime, APreviousTimeTakesTheCurrentTimesSign)
{
    // The previous frame at 0.1 computed while the current time is already negative shifts as well.
    float position, cycle;
    ComputeClipTime(true, position, cycle, true, 0.1f, 0, 1, 0, 1);
    EXPECT_FLOAT_EQ(position, 1.1f);
    EXPECT_FLOAT_EQ(cycle, 0);
}
