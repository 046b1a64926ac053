#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/GoldenBits.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/IntegerSpan.h"
#include "managed/engine/Keyframe.h"
#include "managed/engine/LayerMask.h"
#include "managed/engine/PlaneEquation.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector4.h"

using namespace TessalyEngine;
using namespace goldenbits;

namespace
{
struct GeometryRow
{
    const char* member;
    uint32_t arguments[12];
    uint32_t results[6];
};

// Expected bits from goldens/geometry_goldens.py, which emulates the 32-bit arithmetic on its own.
const GeometryRow kGoldens[] = {
#include "goldens/GeometryGoldens.inc"
};

Rect R(const uint32_t* a)
{
    return Rect(F(a[0]), F(a[1]), F(a[2]), F(a[3]));
}

template <class T> std::vector<uint32_t> BitsOf(const T& value)
{
    std::vector<uint32_t> bits(sizeof(T) / 4);
    std::memcpy(bits.data(), static_cast<const void*>(&value), sizeof(T));
    return bits;
}

Bounds FromCenterExtents(Vector3 center, Vector3 extents)
{
    Bounds b;
    b.SetCenter(center);
    b.SetExtents(extents);
    return b;
}
} // namespace

TEST(Geometry, MatchesTheIndependentTableBitForBit)
{
    int checked = 0;
    for (const GeometryRow& row : kGoldens)
    {
        const std::string name = row.member;
        const uint32_t* a = row.arguments;
        std::vector<uint32_t> got;
        if (name == "Rect::GetHashCode")
            got = {static_cast<uint32_t>(R(a).GetHashCode())};
        else if (name == "Rect::GetCenter")
            got = BitsOf(R(a).GetCenter());
        else if (name == "Rect::SetXMin")
        {
            Rect r = R(a);
            r.SetXMin(F(a[4]));
            got = BitsOf(r);
        }
        else if (name == "Bounds::GrowToInclude")
        {
            Bounds b = FromCenterExtents(V3(a), V3(a + 3));
            b.GrowToInclude(V3(a + 6));
            got = BitsOf(b);
        }
        else if (name == "Bounds::SetMin")
        {
            Bounds b = FromCenterExtents(V3(a), V3(a + 3));
            b.SetMin(V3(a + 6));
            got = BitsOf(b);
        }
        else if (name == "PlaneEquation::IntersectRay")
        {
            const PlaneEquation plane(V3(a), V3(a + 3));
            float enter = -1.0f;
            const bool hit = plane.IntersectRay(Ray(V3(a + 6), V3(a + 9)), enter);
            got = BitsOf(plane);
            got.push_back(Bits(enter));
            got.push_back(Bits(hit ? 1.0f : 0.0f));
        }
        else if (name == "Ray::PointAt")
        {
            const Ray ray(V3(a), V3(a + 3));
            got = BitsOf(ray.GetDirection());
            const std::vector<uint32_t> point = BitsOf(ray.PointAt(F(a[6])));
            got.insert(got.end(), point.begin(), point.end());
        }
        ASSERT_FALSE(got.empty()) << name;
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(got[i], row.results[i]) << name << " row " << checked << " component " << i;
        checked++;
    }
    EXPECT_GT(checked, 15);
}

TEST(Geometry, RectanglesContainHalfOpenAndOverlapStrictly)
{
    const Rect square(0, 0, 10, 10);
    EXPECT_TRUE(square.ContainsPoint(Vector2(0, 0)));
    EXPECT_FALSE(square.ContainsPoint(Vector2(10, 5)));
    EXPECT_TRUE(square.ContainsPoint(Vector3(9.999f, 9.999f, -50.0f)));
    EXPECT_FALSE(Rect(0, 0, -1, 1).ContainsPoint(Vector2(-0.5f, 0.5f)));
    EXPECT_FALSE(square.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(square.Overlaps(Rect(9, 9, 5, 5)));
    const Rect inverted(10, 0, -10, 5);
    EXPECT_FALSE(inverted.Overlaps(Rect(2, 1, 1, 1)));
    EXPECT_TRUE(inverted.Overlaps(Rect(2, 1, 1, 1), true));
    EXPECT_TRUE(Rect::Equal(Rect::WithPositiveSize(inverted), Rect(0, 0, 10, 5)));
    Rect r = square;
    r.SetXMax(4);
    EXPECT_TRUE(Rect::Equal(r, Rect(0, 0, 4, 10)));
    r = square;
    r.SetYMin(3);
    EXPECT_TRUE(Rect::Equal(r, Rect(0, 3, 10, 7)));
    EXPECT_EQ(static_cast<uint32_t>(Rect(0, 0, 1, 0).GetHashCode()), 0xfe000000u);
    const Rect nan(std::nanf(""), 0, 1, 1);
    EXPECT_TRUE(Rect::NotEqual(nan, nan));
    EXPECT_TRUE(nan.EqualsObject(pravix::BoxValue(nan)));
    EXPECT_FALSE(square.EqualsObject(pravix::BoxValue(Vector4(0, 0, 10, 10))));
    EXPECT_EQ(square.ToString()->ToUTF8(), "(x:0.00, y:0.00, width:10.00, height:10.00)");
}

TEST(Geometry, BoundsRaysAndPlanes)
{
    Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));
    Bounds other(Vector3(5, 0, 0), Vector3(2, 2, 2));
    box.GrowToInclude(other);
    EXPECT_TRUE(Bounds::Equal(box, FromCenterExtents(Vector3(2.5f, 0, 0), Vector3(3.5f, 1, 1))));
    EXPECT_TRUE(Bounds::NotEqual(box, other));
    EXPECT_TRUE(box.EqualsObject(pravix::BoxValue(box)));
    EXPECT_EQ(box.GetHashCode(), box.GetCenter().GetHashCode() ^
                                     static_cast<int32_t>(static_cast<uint32_t>(box.GetExtents().GetHashCode()) << 2));
    EXPECT_EQ(box.ToString()->ToUTF8(), "Center: (2.5, 0.0, 0.0), Extents: (3.5, 1.0, 1.0)");
    const Ray ray(Vector3(0, 1, 0), Vector3(0, 0, 2));
    EXPECT_EQ(ray.GetDirection().z, 1.0f);
    EXPECT_EQ(ray.ToString()->ToUTF8(), "Origin: (0.0, 1.0, 0.0), Dir: (0.0, 0.0, 1.0)");
    // A zero normal never meets a ray.
    float enter = -1.0f;
    EXPECT_FALSE(PlaneEquation(Vector3(0, 0, 0), 3.0f).IntersectRay(ray, enter));
    EXPECT_EQ(enter, 0.0f);
    PlaneEquation floor;
    floor.SetFromPoints(Vector3(0, 2, 0), Vector3(0, 2, 1), Vector3(1, 2, 0));
    EXPECT_EQ(floor.GetNormal().y, 1.0f);
    EXPECT_EQ(floor.GetDistance(), -2.0f);
}

TEST(Geometry, SmallRecords)
{
    EXPECT_EQ(LayerMask::ToInt(LayerMask::FromInt(-1)), -1);
    Keyframe key(1, 2, 3, 4);
    key.SetTangentMode(5);
    EXPECT_EQ(key.GetTangentMode(), 0);
    key.SetValue(9);
    EXPECT_EQ(key.GetValue(), 9.0f);
    EXPECT_EQ(key.GetOutTangent(), 4.0f);
    IntegerSpan span;
    span.start = 2147483647;
    span.length = 1;
    EXPECT_EQ(span.GetEnd(), -2147483647 - 1);
}

TEST(Geometry, UnknownLayerNamesGiveMinusOne)
{
    RegisterAllInternalCalls();
    EXPECT_EQ(LayerMask::NameToLayer(pravix::Str("No Such Layer")), -1);
    EXPECT_EQ(LayerMask::NameToLayer(pravix::Str("")), -1);
    EXPECT_EQ(LayerMask::NameToLayer(nullptr), -1);
}
