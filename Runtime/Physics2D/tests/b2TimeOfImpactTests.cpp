#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"
#include "Runtime/Physics2D/Collision/b2TimeOfImpact.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::MakeBox;

namespace
{
b2MotionSweep Sweep(b2Vector2 from, b2Vector2 to, float angleFrom = 0.0f, float angleTo = 0.0f)
{
    b2MotionSweep sweep;
    sweep.c0 = from;
    sweep.c = to;
    sweep.a0 = angleFrom;
    sweep.a = angleTo;
    return sweep;
}

b2ImpactResult Impact(const b2Shape& a, const b2MotionSweep& sweepA, const b2Shape& b, const b2MotionSweep& sweepB,
                      float tMax = 1.0f)
{
    b2ImpactQuery query;
    query.outlineA = b2ConvexOutline(a, 0);
    query.outlineB = b2ConvexOutline(b, 0);
    query.sweepA = sweepA;
    query.sweepB = sweepB;
    query.tMax = tMax;
    b2ImpactResult result;
    ComputeTimeOfImpact(&result, query);
    return result;
}

// The core distance (radii left out) of the two outlines at a fraction of their sweeps.
float CoreDistanceAt(const b2Shape& a, const b2MotionSweep& sweepA, const b2Shape& b, const b2MotionSweep& sweepB,
                     float t)
{
    b2ClosestPointsQuery query;
    query.outlineA = b2ConvexOutline(a, 0);
    query.outlineB = b2ConvexOutline(b, 0);
    query.transformA = sweepA.TransformAt(t);
    query.transformB = sweepB.TransformAt(t);
    b2WitnessCache cache;
    b2ClosestPointsResult result;
    ComputeClosestPoints(&result, &cache, query);
    return result.distance;
}
} // namespace

TEST(b2TimeOfImpact, StatesAtTheStartAndWhenNothingApproaches)
{
    const b2CircleShape circle({0, 0}, 0.5f);
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    const b2MotionSweep still = Sweep({0, 0}, {0, 0});

    // 0.98 apart is within the 0.985 target plus tolerance.
    b2ImpactResult touching = Impact(circle, still, circle, Sweep({0.98f, 0}, {5, 0}));
    EXPECT_EQ(touching.state, b2ImpactStateTouching);
    EXPECT_EQ(touching.t, 0.0f);

    b2ImpactResult overlapped = Impact(box, still, box, Sweep({1.5f, 0}, {5, 0}));
    EXPECT_EQ(overlapped.state, b2ImpactStateOverlapped);
    EXPECT_EQ(overlapped.t, 0.0f);

    b2ImpactResult separated = Impact(circle, still, circle, Sweep({2, 0}, {6, 1}), 0.7f);
    EXPECT_EQ(separated.state, b2ImpactStateSeparated);
    EXPECT_EQ(separated.t, 0.7f);
}

TEST(b2TimeOfImpact, ACapsuleAndACircleMeetJustInsideTheirRadii)
{
    const b2CapsuleShape capsule({-1, 0}, {1, 0}, 0.5f);
    const b2CircleShape circle({0, 0}, 0.25f);
    const b2MotionSweep falling = Sweep({0.3f, 3}, {0.3f, -3});
    const b2ImpactResult result = Impact(capsule, Sweep({0, 0}, {0, 0}), circle, falling);
    ASSERT_EQ(result.state, b2ImpactStateTouching);
    // The target is R - 0.015 = 0.735, met within a quarter of the slop.
    const float centreHeight = falling.TransformAt(result.t).position.y;
    EXPECT_NEAR(centreHeight, 0.735f, 0.00125f);
}

TEST(b2TimeOfImpact, TurningAndMovingBoxesStopAtTheTarget)
{
    const b2PolygonShape box = MakeBox(1.0f, 0.25f);
    const b2PolygonShape ground = MakeBox(5.0f, 0.5f);
    const float target = std::max(0.005f, 2 * b2DefaultSkinRadius() - 0.015f);
    struct Case
    {
        const char* name;
        b2MotionSweep sweep;
    };
    const Case cases[] = {
        {"falling flat", Sweep({0, 3}, {0, -3})},
        {"falling and turning", Sweep({0.5f, 4}, {0, -2}, 0.0f, 2.5f)},
        {"turning past a full turn", Sweep({-1, 3}, {1, -1}, 7.0f, 9.0f)},
    };
    for (const Case& c : cases)
    {
        const b2MotionSweep still = Sweep({0, 0}, {0, 0});
        const b2ImpactResult result = Impact(ground, still, box, c.sweep);
        ASSERT_EQ(result.state, b2ImpactStateTouching) << c.name;
        EXPECT_GT(result.t, 0.0f) << c.name;
        EXPECT_NEAR(CoreDistanceAt(ground, still, box, c.sweep, result.t), target, 0.00125f) << c.name;
        for (float t = 0.0f; t < result.t; t += result.t / 16)
            EXPECT_GT(CoreDistanceAt(ground, still, box, c.sweep, t), target - 0.00125f) << c.name;
    }
}
