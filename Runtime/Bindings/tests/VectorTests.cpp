#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/tests/GoldenBits.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;
using namespace goldenbits;

namespace
{
struct VectorRow
{
    const char* member;
    uint32_t arguments[9];
    uint32_t results[4];
};

// Expected bits from goldens/vector_goldens.py, which emulates the 32-bit arithmetic on its own.
const VectorRow kGoldens[] = {
#include "goldens/VectorGoldens.inc"
};

std::vector<uint32_t> Bits(Vector3 v)
{
    return {goldenbits::Bits(v.x), goldenbits::Bits(v.y), goldenbits::Bits(v.z)};
}

std::string Text(pravix::String* text)
{
    return text->ToUTF8();
}
} // namespace

TEST(Vectors, MatchTheIndependentTableBitForBit)
{
    using Member = std::function<std::vector<uint32_t>(const uint32_t*)>;
    const std::map<std::string, Member> members = {
        {"Vector3::Interpolate",
         [](const uint32_t* a) { return Bits(Vector3::Interpolate(V3(a), V3(a + 3), F(a[6]))); }},
        {"Vector3::StepTowards",
         [](const uint32_t* a) { return Bits(Vector3::StepTowards(V3(a), V3(a + 3), F(a[6]))); }},
        {"Vector3::Normalise", [](const uint32_t* a) { return Bits(Vector3::Normalise(V3(a))); }},
        {"Vector3::CrossProduct", [](const uint32_t* a) { return Bits(Vector3::CrossProduct(V3(a), V3(a + 3))); }},
        {"Vector3::DistanceBetween",
         [](const uint32_t* a) { return std::vector<uint32_t>{Bits(Vector3::DistanceBetween(V3(a), V3(a + 3)))}; }},
        {"Vector2::GetHashCode", [](const uint32_t* a)
         { return std::vector<uint32_t>{static_cast<uint32_t>(Vector2(F(a[0]), F(a[1])).GetHashCode())}; }},
        {"Vector3::GetHashCode",
         [](const uint32_t* a) { return std::vector<uint32_t>{static_cast<uint32_t>(V3(a).GetHashCode())}; }},
        {"Vector4::GetHashCode",
         [](const uint32_t* a) {
             return std::vector<uint32_t>{
                 static_cast<uint32_t>(Vector4(F(a[0]), F(a[1]), F(a[2]), F(a[3])).GetHashCode())};
         }},
    };
    int checked = 0;
    for (const VectorRow& row : kGoldens)
    {
        const std::string name = row.member;
        if (name == "Vector2::AngleBetween")
        {
            // Through the library's acos: allow the ulp it may differ by.
            const float angle = Vector2::AngleBetween(Vector2(F(row.arguments[0]), F(row.arguments[1])),
                                                      Vector2(F(row.arguments[2]), F(row.arguments[3])));
            const uint32_t bits = Bits(angle);
            EXPECT_LE(bits > row.results[0] ? bits - row.results[0] : row.results[0] - bits, 1u) << name;
            checked++;
            continue;
        }
        auto found = members.find(name);
        ASSERT_NE(found, members.end()) << name;
        const std::vector<uint32_t> got = found->second(row.arguments);
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(got[i], row.results[i]) << name << " row " << checked << " component " << i;
        checked++;
    }
    EXPECT_GT(checked, 20);
}

TEST(Vectors, TolerantAndExactEquality)
{
    EXPECT_TRUE(Vector3::Equal(Vector3(0, 0, 0), Vector3(0, 0, 9e-6f)));
    EXPECT_FALSE(Vector3::Equal(Vector3(0, 0, 0), Vector3(0, 0, 1e-5f)));
    EXPECT_TRUE(Vector3::NotEqual(Vector3(0, 0, 0), Vector3(0, 0, 1e-5f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 withNaN(1.0f, nan, 0.0f);
    EXPECT_FALSE(Vector3::Equal(withNaN, withNaN));
    EXPECT_FALSE(Vector3::NotEqual(withNaN, withNaN));
    EXPECT_TRUE(withNaN.EqualsObject(pravix::BoxValue(withNaN)));
    EXPECT_TRUE(Vector2(0.0f, 1.0f).EqualsObject(pravix::BoxValue(Vector2(-0.0f, 1.0f))));
    EXPECT_FALSE(Vector2(0.0f, 1.0f).EqualsObject(pravix::BoxValue(Vector2(1e-7f, 1.0f))));
    EXPECT_FALSE(Vector3(0, 0, 0).EqualsObject(nullptr));
    EXPECT_FALSE(Vector4(1, 2, 3, 4).EqualsObject(pravix::BoxValue(Vector3(1, 2, 3))));
    EXPECT_FALSE(Vector4(1, 2, 3, 4).EqualsObject(pravix::BoxValue(4.0f)));
    // A box compares and hashes as its value.
    pravix::Object* box = pravix::BoxValue(Vector4(1, 2, 3, 4));
    EXPECT_TRUE(box->Equals(pravix::BoxValue(Vector4(1, 2, 3, 4))));
    EXPECT_EQ(box->GetHashCode(), Vector4(1, 2, 3, 4).GetHashCode());
}

TEST(Vectors, NormalisingAndAnglesOfShortVectors)
{
    Vector2 tiny(1e-6f, 0.0f);
    tiny.NormaliseInPlace();
    EXPECT_EQ(tiny.x, 0.0f);
    const Vector2 source(3.0f, 4.0f);
    const Vector2 unit = source.GetNormalised();
    EXPECT_EQ(unit.x, 0.6f);
    EXPECT_EQ(unit.y, 0.8f);
    EXPECT_EQ(source.x, 3.0f);
    Vector3 nanVector(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    nanVector.NormaliseInPlace();
    EXPECT_EQ(nanVector.x, 0.0f);
    EXPECT_EQ(Vector3::StepTowards(Vector3(2, 2, 2), Vector3(2, 2, 2), 1.0f).x, 2.0f);
    const Vector3 far(1.1f, -2.3f, 0.7f);
    EXPECT_EQ(Bits(Vector3::StepTowards(Vector3(1, -2, 0.5f), far, 10.0f)), Bits(far));
    EXPECT_EQ(Vector3::Interpolate(Vector3(1, 2, 3), Vector3(4, 5, 6), 1.5f).z, 6.0f);
    EXPECT_EQ(Vector3::Interpolate(Vector3(1, 2, 3), Vector3(4, 5, 6), -1.0f).z, 3.0f);
}

TEST(Vectors, ComponentIndicesOutsideTheVectorRaise)
{
    Vector2 v2(1.0f, 2.0f);
    Vector3 v3(1.0f, 2.0f, 3.0f);
    Vector4 v4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(v3.GetComponent(2), 3.0f);
    EXPECT_EQ(v4.GetComponent(3), 4.0f);
    EXPECT_THROW(v3.GetComponent(3), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(v2.GetComponent(-1), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(v4.GetComponent(-1), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(v2.SetComponent(2, 9.0f), pravix::IndexOutOfRangeException*);
    EXPECT_EQ(v2.x, 1.0f);
    EXPECT_EQ(v2.y, 2.0f);
    v4.SetComponent(1, 7.0f);
    EXPECT_EQ(v4.y, 7.0f);
}

TEST(Vectors, TextFormsAndConversions)
{
    EXPECT_EQ(Text(Vector2(1.0f, -2.5f).ToString()), "(1.0, -2.5)");
    EXPECT_EQ(Text(Vector3(0.26f, 3.0f, 100.0f).ToString()), "(0.3, 3.0, 100.0)");
    EXPECT_EQ(Text(Vector4(1, 2, 3, 4).ToString()), "(1.0, 2.0, 3.0, 4.0)");
    // A boxed vector prints as the vector does.
    EXPECT_EQ(Text(pravix::BoxValue(Vector3(1, 2, 3))->ToString()), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(Vector3::FromVector2(Vector2(1, 2)).z, 0.0f);
    EXPECT_EQ(Vector2::FromVector3(Vector3(1, 2, 3)).y, 2.0f);
    EXPECT_EQ(Vector4::FromVector2(Vector2(1, 2)).w, 0.0f);
}

// Vector arithmetic is values in registers: none of it touches the managed heap.
TEST(Vectors, AMillionOperationsAllocateNothingManaged)
{
    const uint64_t before = pravix::ThreadAllocationCount();
    Vector3 sum = Vector3::ZeroVector();
    Vector2 flat = Vector2::ZeroVector();
    for (int i = 0; i < 1000000; i++)
    {
        const Vector3 step(static_cast<float>(i & 7), 1.0f, -0.5f);
        sum = Vector3::Add(sum, Vector3::MulScalar(Vector3::Normalise(step), 0.001f));
        sum = Vector3::StepTowards(sum, Vector3::CrossProduct(step, Vector3::UpAxis()), 0.01f);
        flat = Vector2::Interpolate(flat, Vector2::FromVector3(sum), 0.5f);
    }
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
    EXPECT_TRUE(std::isfinite(sum.x + flat.y));
    // The count does see managed allocations: a text form makes some.
    Vector3(1, 2, 3).ToString();
    EXPECT_GT(pravix::ThreadAllocationCount(), before);
}
