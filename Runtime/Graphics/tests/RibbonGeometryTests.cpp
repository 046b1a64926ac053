#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Graphics/RibbonGeometry.h"

namespace ribbontests
{
// Work arrays for up to eight points, filled with a marker so that untouched entries show.
struct Ribbon
{
    static constexpr float kMarker = -7.0f;
    std::vector<float> points = std::vector<float>(32, kMarker);
    std::vector<float> lengths = std::vector<float>(8, kMarker);
    std::vector<Vector2f> sides = std::vector<Vector2f>(8, Vector2f(kMarker, kMarker));
    std::vector<Vector2f> joints = std::vector<Vector2f>(6, Vector2f(kMarker, kMarker));
    float total[4] = {kMarker, kMarker, kMarker, kMarker};
    RibbonWork work{points.data(), lengths.data(), sides.data(), joints.data(), 0, kRibbonAlignScreen};

    void Prepare(const std::vector<float>& source, RibbonAlignment alignment, const Matrix4x4f& matrix)
    {
        work.count = static_cast<int32_t>(source.size() / 3);
        work.alignment = alignment;
        RibbonPrepare(work, total, matrix, source.data());
    }
    void Prepare(const std::vector<float>& source, RibbonAlignment alignment = kRibbonAlignScreen)
    {
        Matrix4x4f identity;
        identity.MakeIdentity();
        Prepare(source, alignment, identity);
    }
};

void ExpectNear(Vector2f actual, Vector2f expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
}
} // namespace ribbontests

using namespace ribbontests;

TEST(RibbonGeometry, PointsAreTransformedAndSegmentsMeasured)
{
    Matrix4x4f matrix;
    matrix.MakeTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    matrix.Get(3, 2) = 0.5f;
    Ribbon ribbon;
    ribbon.Prepare({0, 0, 0, 3, 4, 0, 3, 4, 2}, kRibbonAlignScreen, matrix);
    const float expected[12] = {1, 2, 3, 1, 4, 6, 3, 1, 4, 6, 5, 2};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(ribbon.points[i], expected[i]) << i;
    EXPECT_EQ(ribbon.lengths[0], 0.0f);
    EXPECT_NEAR(ribbon.lengths[1], 5.0f, 1e-5f);
    EXPECT_NEAR(ribbon.lengths[2], 2.0f, 1e-5f);
    for (float lane : ribbon.total)
        EXPECT_NEAR(lane, 7.0f, 1e-5f);
    // The first two points share the first segment, pointing back along it: (−3, −4) turns to (−4, 3).
    ExpectNear(ribbon.sides[0], Vector2f(-0.8f, 0.6f), "side 0");
    ExpectNear(ribbon.sides[1], Vector2f(-0.8f, 0.6f), "side 1");
}

TEST(RibbonGeometry, ViewAlignmentTakesTheSideFromThePointAcrossTheSegment)
{
    Ribbon ribbon;
    // A segment along x at depth 5: the x and y of (point × direction) point down the y axis.
    ribbon.Prepare({0, 0, 5, 1, 0, 5}, kRibbonAlignView);
    ExpectNear(ribbon.sides[0], Vector2f(0.0f, -1.0f), "side 0");
    ExpectNear(ribbon.sides[1], Vector2f(0.0f, -1.0f), "side 1");
}

TEST(RibbonGeometry, EqualPointsUseTheDefaultDirectionAndTheMinimumLength)
{
    Ribbon ribbon;
    ribbon.Prepare({2, 2, 2, 2, 2, 2});
    // Direction (1, 0, 0, 0) turned across: (0, −1).
    ExpectNear(ribbon.sides[0], Vector2f(0.0f, -1.0f), "side 0");
    ExpectNear(ribbon.sides[1], Vector2f(0.0f, -1.0f), "side 1");
    for (float lane : ribbon.total)
        EXPECT_EQ(lane, 2.255548e-5f);
    EXPECT_EQ(ribbon.joints[0].x, Ribbon::kMarker);

    // A repeated point in the middle borrows the next segment's direction; one at the end the last
    // usable one.
    Ribbon repeated;
    repeated.Prepare({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0});
    ExpectNear(repeated.sides[0], Vector2f(-1.0f, 0.0f), "side 0");
    ExpectNear(repeated.sides[1], Vector2f(-1.0f, 0.0f), "side 1");
    ExpectNear(repeated.sides[2], Vector2f(-1.0f, 0.0f), "side 2");
    ExpectNear(repeated.sides[3], Vector2f(-1.0f, 0.0f), "side 3");
}

TEST(RibbonGeometry, StraightLinesAndFullTurnsJoinAtTheNegatedSide)
{
    struct Case
    {
        const char* name;
        std::vector<float> points;
    };
    const Case cases[] = {
        {"straight", {0, 0, 0, 1, 1, 0, 2, 2, 0}},
        {"180-degree turn", {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"vertical", {0, 0, 0, 0, 1, 0, 0, 2, 0}},
    };
    for (const Case& c : cases)
    {
        Ribbon ribbon;
        ribbon.Prepare(c.points);
        EXPECT_EQ(ribbon.joints[0], -ribbon.sides[1]) << c.name;
        EXPECT_EQ(ribbon.joints[1].x, Ribbon::kMarker) << c.name;
    }
}

TEST(RibbonGeometry, SharpTurnsAreCutToLengthFour)
{
    Ribbon ribbon;
    ribbon.Prepare({0, 0, 0, 10, 0, 0, 0, 0.5f, 0});
    const Vector2f joint = ribbon.joints[0];
    EXPECT_NEAR(std::sqrt(joint.x * joint.x + joint.y * joint.y), 4.0f, 1e-5f);

    // A right angle keeps its corner: the offsets (0, 1) and (1, 0) meet at (1, 1).
    const Vector2f corner = RibbonJointOffset(Vector2f(0.0f, 1.0f), Vector2f(1.0f, 0.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
}

TEST(RibbonGeometry, OnePointWritesNothing)
{
    Ribbon ribbon;
    ribbon.Prepare({1, 2, 3});
    EXPECT_EQ(ribbon.points[0], Ribbon::kMarker);
    EXPECT_EQ(ribbon.lengths[0], Ribbon::kMarker);
    EXPECT_EQ(ribbon.sides[0].x, Ribbon::kMarker);
    EXPECT_EQ(ribbon.total[0], Ribbon::kMarker);
}

TEST(RibbonGeometry, EmitWritesTheTransformedVertexAndAdvances)
{
    Matrix4x4f matrix;
    matrix.MakeScale(Vector3f(2.0f, 3.0f, 4.0f));
    matrix.Get(0, 3) = 1.0f;
    RibbonVertex vertices[2] = {};
    RibbonVertex* cursor = vertices;
    const float point[3] = {1.0f, 1.0f, 1.0f};
    RibbonEmitVertex(cursor, matrix, point, ColorRGBA32(1, 2, 3, 4), 0.25f, 0.75f);
    EXPECT_EQ(cursor, vertices + 1);
    EXPECT_EQ(vertices[0].x, 3.0f);
    EXPECT_EQ(vertices[0].y, 3.0f);
    EXPECT_EQ(vertices[0].z, 4.0f);
    EXPECT_EQ(vertices[0].color, ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(vertices[0].u, 0.25f);
    EXPECT_EQ(vertices[0].v, 0.75f);
    EXPECT_EQ(vertices[1].x, 0.0f);
}
