#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/BoxOverlap.h"

namespace
{
// Unit boxes (half-extent 0.5) centred at x = 0, 10, 20, 30.
void FourUnitBoxes(BoxLanes4& centers, BoxLanes4& halfExtents)
{
    centers = BoxLanes4{_mm_setr_ps(0.0f, 10.0f, 20.0f, 30.0f), _mm_setzero_ps(), _mm_setzero_ps()};
    halfExtents = BoxLanes4{_mm_set1_ps(0.5f), _mm_set1_ps(0.5f), _mm_set1_ps(0.5f)};
}

TEST(AnyBoxOverlap, AnswersForEachKindOfContact)
{
    BoxLanes4 centers;
    BoxLanes4 halfExtents;
    FourUnitBoxes(centers, halfExtents);
    struct Case
    {
        AABB box;
        bool overlaps;
    };
    const Case cases[] = {
        {AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)), true},   // shares a face with lane 0
        {AABB(Vector3f(1.01f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)), false}, // just apart
        {AABB(Vector3f(30.0f, 0.9f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)), true},  // only the last lane
        {AABB(Vector3f(20.0f, 0.0f, 1.2f), Vector3f(0.5f, 0.5f, 0.5f)), false}, // apart on z only
        {AABB(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(100.0f, 0.1f, 0.1f)), true}, // spans every lane
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnyBoxOverlap(centers, halfExtents, &c.box, 1), c.overlaps)
            << c.box.m_Center.x << " " << c.box.m_Center.z;
}

TEST(AnyBoxOverlap, ScansTheWholeListAndAnEmptyOneIsFalse)
{
    BoxLanes4 centers;
    BoxLanes4 halfExtents;
    FourUnitBoxes(centers, halfExtents);
    const AABB list[] = {AABB(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)),
                         AABB(Vector3f(0.0f, 5.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)),
                         AABB(Vector3f(10.0f, 0.0f, -0.7f), Vector3f(0.5f, 0.5f, 0.5f))};
    EXPECT_FALSE(AnyBoxOverlap(centers, halfExtents, list, 0));
    EXPECT_FALSE(AnyBoxOverlap(centers, halfExtents, list, 2));
    EXPECT_TRUE(AnyBoxOverlap(centers, halfExtents, list, 3));
}
} // namespace
