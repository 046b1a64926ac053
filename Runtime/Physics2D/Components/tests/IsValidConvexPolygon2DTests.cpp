#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Physics2D/Components/IsValidConvexPolygon2D.h"

namespace
{
std::vector<b2Vector2> BoxCorners(float size)
{
    const float h = size * 0.5f;
    return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
}

struct PolygonCase
{
    const char* name;
    std::vector<b2Vector2> points;
    bool valid;
};

class ConvexPolygonValidity : public testing::TestWithParam<PolygonCase>
{
};

TEST_P(ConvexPolygonValidity, JudgesThePoints)
{
    const PolygonCase& c = GetParam();
    EXPECT_EQ(IsValidConvexPolygon2D(c.points.data(), static_cast<int32_t>(c.points.size())), c.valid);
}

std::vector<b2Vector2> Reversed(std::vector<b2Vector2> points)
{
    return {points.rbegin(), points.rend()};
}

std::vector<b2Vector2> Octagon(int32_t corners)
{
    std::vector<b2Vector2> points;
    for (int32_t i = 0; i < corners; ++i)
    {
        const float angle = 2.0f * b2Pi * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({std::cos(angle), std::sin(angle)});
    }
    return points;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvexPolygonValidity,
                         testing::Values(PolygonCase{"TinyBoxWeldsToOnePoint", BoxCorners(0.001f), false},
                                         PolygonCase{"SmallBox", BoxCorners(0.01f), true},
                                         PolygonCase{"ClockwiseBox", Reversed(BoxCorners(1.0f)), true},
                                         PolygonCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
                                         PolygonCase{"TwoPoints", {{0, 0}, {1, 0}}, false},
                                         PolygonCase{"EightCorners", Octagon(8), true},
                                         PolygonCase{"NinePoints", Octagon(9), false},
                                         // A point inside the hull is left out, not an error.
                                         PolygonCase{"InteriorPoint", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, true},
                                         // Two corners closer than the weld distance count once: a triangle remains.
                                         PolygonCase{"WeldedCorner", {{0, 0}, {1, 0}, {1.001f, 0}, {0, 1}}, true},
                                         PolygonCase{"AreaOverflows", BoxCorners(1e30f), false}),
                         [](const testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });
} // namespace
