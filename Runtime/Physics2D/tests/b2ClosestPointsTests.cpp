#include <gtest/gtest.h>

#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"
#include "Runtime/Physics2D/Collision/b2SegmentQueries.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::At;
using physics2dtests::MakeBox;

namespace
{
b2ClosestPointsQuery Query(const b2Shape& a, const b2Transform2& xfA, const b2Shape& b, const b2Transform2& xfB,
                           bool useRadii)
{
    b2ClosestPointsQuery query;
    query.outlineA = b2ConvexOutline(a, 0);
    query.outlineB = b2ConvexOutline(b, 0);
    query.transformA = xfA;
    query.transformB = xfB;
    query.useRadii = useRadii;
    return query;
}
} // namespace

TEST(b2ClosestPoints, OverlappingCirclesMeetAtTheirMidpoint)
{
    const b2CircleShape circle({0, 0}, 1.0f);
    for (const float offset : {0.0f, 1.0f})
    {
        b2WitnessCache cache;
        b2ClosestPointsResult result;
        ComputeClosestPoints(&result, &cache, Query(circle, At(0, 0), circle, At(offset, 0), true));
        EXPECT_EQ(result.distance, 0.0f);
        EXPECT_EQ(result.pointA, b2Vector2(0.5f * offset, 0));
        EXPECT_EQ(result.pointB, result.pointA);
        EXPECT_TRUE(ShapesOverlap(circle, 0, circle, 0, At(0, 0), At(offset, 0)));
    }
    EXPECT_FALSE(ShapesOverlap(circle, 0, circle, 0, At(0, 0), At(2.01f, 0)));
}

TEST(b2ClosestPoints, DistancesBetweenOutlines)
{
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    const b2CircleShape point({0, 0}, 0.0f);
    const b2CapsuleShape capsule({-1, 0}, {1, 0}, 0.25f);
    struct Case
    {
        const char* name;
        const b2Shape* a;
        b2Transform2 xfA;
        const b2Shape* b;
        b2Transform2 xfB;
        bool useRadii;
        float distance;
        b2Vector2 pointA;
        b2Vector2 pointB;
    };
    const float skin = b2DefaultSkinRadius();
    const Case cases[] = {
        {"box faces", &box, At(0, 0), &box, At(3, 0.5f), false, 1.0f, {1, 0.25f}, {2, 0.25f}},
        {"box faces with skins", &box, At(0, 0), &box, At(3, 0), true, 1.0f - 2 * skin, {1 + skin, 0}, {2 - skin, 0}},
        {"box corner", &box, At(0, 0), &point, At(2, 2), false, std::sqrt(2.0f), {1, 1}, {2, 2}},
        {"turned box corner",
         &box,
         At(0, 0, b2Pi / 4),
         &point,
         At(3, 0),
         false,
         3.0f - std::sqrt(2.0f),
         {std::sqrt(2.0f), 0},
         {3, 0}},
        {"capsule side", &capsule, At(0, 0), &point, At(0.5f, 2), true, 1.75f, {0.5f, 0.25f}, {0.5f, 2}},
        {"capsule end", &capsule, At(0, 0), &point, At(3, 0), true, 1.75f, {1.25f, 0}, {3, 0}},
    };
    for (const Case& c : cases)
    {
        b2WitnessCache cache;
        b2ClosestPointsResult result;
        ComputeClosestPoints(&result, &cache, Query(*c.a, c.xfA, *c.b, c.xfB, c.useRadii));
        EXPECT_NEAR(result.distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(result.pointA.x, c.pointA.x, 1e-5f) << c.name;
        EXPECT_NEAR(result.pointA.y, c.pointA.y, 1e-5f) << c.name;
        EXPECT_NEAR(result.pointB.x, c.pointB.x, 1e-5f) << c.name;
        EXPECT_NEAR(result.pointB.y, c.pointB.y, 1e-5f) << c.name;
    }
}

TEST(b2ClosestPoints, ACacheWhoseMetricChangedMoreThanTwofoldIsDropped)
{
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    const b2ClosestPointsQuery query = Query(box, At(0, 0), box, At(3, 0.5f), false);
    b2WitnessCache cold;
    b2ClosestPointsResult first;
    ComputeClosestPoints(&first, &cold, query);
    ASSERT_EQ(cold.count, 2);

    b2WitnessCache warmCache = cold;
    b2ClosestPointsResult warm;
    ComputeClosestPoints(&warm, &warmCache, query);
    ASSERT_LT(warm.iterations, first.iterations);

    struct Case
    {
        float metricScale;
        bool kept;
    };
    for (const Case c : {Case{1.9f, true}, Case{0.55f, true}, Case{2.1f, false}, Case{0.45f, false}})
    {
        b2WitnessCache cache = cold;
        cache.metric *= c.metricScale;
        b2ClosestPointsResult result;
        ComputeClosestPoints(&result, &cache, query);
        // A kept simplex is already the answer; a dropped one starts over from the first vertices.
        EXPECT_EQ(result.iterations, c.kept ? warm.iterations : first.iterations) << c.metricScale;
        EXPECT_NEAR(result.distance, 1.0f, 1e-6f);
    }
}

TEST(b2SegmentQueries, ClosestPointOnSegment)
{
    EXPECT_EQ(ClosestPointOnSegment({5, 5}, {1, 1}, {1, 1}), b2Vector2(1, 1));
    EXPECT_EQ(ClosestPointOnSegment({-3, 1}, {0, 0}, {2, 0}), b2Vector2(0, 0));
    EXPECT_EQ(ClosestPointOnSegment({1.5f, 1}, {0, 0}, {2, 0}), b2Vector2(1.5f, 0));
    EXPECT_EQ(ClosestPointOnSegment({9, -1}, {0, 0}, {2, 0}), b2Vector2(2, 0));
}

TEST(b2SegmentQueries, OnlyRaysAgainstTheNormalHitASegment)
{
    // From (0, 0) to (2, 0) the right-hand normal is (0, -1): rays from below hit.
    b2RayHit hit;
    EXPECT_TRUE(CastRayAgainstSegment(&hit, {{1, -1}, {1, 1}, 1}, {0, 0}, {2, 0}));
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-6f);
    EXPECT_EQ(hit.normal, b2Vector2(0, -1));
    EXPECT_FALSE(CastRayAgainstSegment(&hit, {{1, 1}, {1, -1}, 1}, {0, 0}, {2, 0}));
    EXPECT_FALSE(CastRayAgainstSegment(&hit, {{1, -1}, {1, 1}, 0.4f}, {0, 0}, {2, 0}));
    EXPECT_FALSE(CastRayAgainstSegment(&hit, {{2.1f, -1}, {2.1f, 1}, 1}, {0, 0}, {2, 0}));
    EXPECT_FALSE(CastRayAgainstSegment(&hit, {{-1, -1}, {3, -1}, 1}, {0, 0}, {2, 0}));
}
