#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Core/Geometry/PlaneCulling.h"

namespace planecullingtests
{
// The box [-1, 1]³ seen as six planes facing inwards.
const Plane kUnitCube[6] = {
    Plane({1, 0, 0}, 1),  Plane({-1, 0, 0}, 1), Plane({0, 1, 0}, 1),
    Plane({0, -1, 0}, 1), Plane({0, 0, 1}, 1),  Plane({0, 0, -1}, 1),
};

struct BoxCase
{
    const char* name;
    AABB box;
    bool expected;
};

const BoxCase kBoxCases[] = {
    {"inside", AABB({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
    {"straddling a face", AABB({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
    {"touching from behind", AABB({1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
    {"wholly behind one plane", AABB({0, -1.6f, 0}, {0.5f, 0.5f, 0.5f}), false},
    {"wholly behind the last plane", AABB({0, 0, 3.0f}, {0.5f, 0.5f, 0.5f}), false},
    {"enclosing everything", AABB({0, 0, 0}, {10, 10, 10}), true},
    {"degenerate point outside", AABB({0, 0, 1.01f}, {0, 0, 0}), false},
    {"degenerate point on a face", AABB({0, 0, 1.0f}, {0, 0, 0}), true},
};

TEST(PlaneCulling, BoxAgainstPlanes)
{
    for (const BoxCase& c : kBoxCases)
        EXPECT_EQ(IntersectAABBPlanes(c.box, kUnitCube), c.expected) << c.name;
    EXPECT_TRUE(IntersectAABBPlanes(AABB({100, 0, 0}, {1, 1, 1}), kUnitCube, 0));
    // A tilted plane: the box reaches it only through its extents' projection.
    const Plane tilted(Vector3f(0.6f, 0.8f, 0.0f), -3.0f);
    EXPECT_TRUE(IntersectAABBPlanes(AABB({1, 1, 0}, {1.5f, 1.5f, 1}), &tilted, 1));
    EXPECT_FALSE(IntersectAABBPlanes(AABB({1, 1, 0}, {0.5f, 0.5f, 1}), &tilted, 1));
}

TEST(PlaneCulling, MaskSelectsPlanes)
{
    const AABB behindFirstPlane({-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(IntersectAABBPlaneMask(behindFirstPlane, kUnitCube, 0));
    EXPECT_TRUE(IntersectAABBPlaneMask(behindFirstPlane, kUnitCube, 0x3E));
    EXPECT_FALSE(IntersectAABBPlaneMask(behindFirstPlane, kUnitCube, 0x01));
    EXPECT_FALSE(IntersectAABBPlaneMask(behindFirstPlane, kUnitCube, 0x3F));
    const AABB behindLastPlane({0, 0, 3}, {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(IntersectAABBPlaneMask(behindLastPlane, kUnitCube, 0x20));
    EXPECT_TRUE(IntersectAABBPlaneMask(behindLastPlane, kUnitCube, 0x1F));
}

TEST(PlaneCulling, PackPlanesPadsWithTheLastPlane)
{
    PlaneGroup groups[2];
    ASSERT_EQ(PackPlanes(kUnitCube, 6, groups), 8);
    for (int i = 0; i < 8; ++i)
    {
        const Plane& expected = kUnitCube[i < 6 ? i : 5];
        EXPECT_EQ(groups[i / 4].m_X[i % 4], expected.m_Normal.x) << i;
        EXPECT_EQ(groups[i / 4].m_Y[i % 4], expected.m_Normal.y) << i;
        EXPECT_EQ(groups[i / 4].m_Z[i % 4], expected.m_Normal.z) << i;
        EXPECT_EQ(groups[i / 4].m_D[i % 4], expected.m_Distance) << i;
    }
    EXPECT_EQ(PackPlanes(kUnitCube, 4, groups), 4);
    EXPECT_EQ(PackPlanes(kUnitCube, 0, groups), 0);
}

TEST(PlaneCulling, GroupsGiveThePlainAnswers)
{
    PlaneGroup groups[2];
    for (const int count : {1, 4, 5, 6})
    {
        const int padded = PackPlanes(kUnitCube, count, groups);
        for (const BoxCase& c : kBoxCases)
        {
            EXPECT_EQ(IntersectAABBPlaneGroups(c.box, groups, padded), IntersectAABBPlanes(c.box, kUnitCube, count))
                << c.name << " with " << count << " planes";
        }
    }
    EXPECT_TRUE(IntersectAABBPlaneGroups(AABB({100, 0, 0}, {1, 1, 1}), groups, 0));
}

TEST(PlaneCulling, SphereAgainstGroups)
{
    PlaneGroup groups[2];
    const int padded = PackPlanes(kUnitCube, 6, groups);
    struct Case
    {
        Vector3f center;
        float radius;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, true},
        {{0, 0, 2.0f}, 1.5f, true},
        // Exactly touching: n·c + d = -radius is not below -radius.
        {{0, 0, 2.0f}, 1.0f, true},
        {{0, 0, 2.0f}, 0.9f, false},
        {{-3, 0, 0}, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectSpherePlaneGroups(c.center, c.radius, groups, padded), c.expected) << c.center.z;
}

TEST(PlaneCulling, MaxNegativePlaneDistance)
{
    EXPECT_EQ(MaxNegativePlaneDistance({0, 0, 0}, kUnitCube, 6), 0.0f);
    EXPECT_EQ(MaxNegativePlaneDistance({0, 0, 1}, kUnitCube, 6), 0.0f);
    EXPECT_EQ(MaxNegativePlaneDistance({0, 0, 3}, kUnitCube, 6), 2.0f);
    // Behind two planes: the one the point is nearest to.
    EXPECT_EQ(MaxNegativePlaneDistance({1.5f, 0, 4}, kUnitCube, 6), 0.5f);
    EXPECT_EQ(MaxNegativePlaneDistance({0, 0, 3}, kUnitCube, 0), 0.0f);
}
} // namespace planecullingtests
