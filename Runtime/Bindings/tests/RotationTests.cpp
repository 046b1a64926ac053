#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/GoldenBits.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"

using TessalyEngine::Matrix4x4;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;
using namespace goldenbits;

namespace
{
struct RotationRow
{
    const char* member;
    uint32_t arguments[32];
    uint32_t results[16];
};

// Expected bits from goldens/rotation_goldens.py, which emulates the 32-bit arithmetic on its own.
const RotationRow kGoldens[] = {
#include "goldens/RotationGoldens.inc"
};

Quaternion Q(const uint32_t* a)
{
    return Quaternion(F(a[0]), F(a[1]), F(a[2]), F(a[3]));
}

Matrix4x4 M(const uint32_t* a)
{
    Matrix4x4 m;
    std::memcpy(static_cast<void*>(&m), a, sizeof(m));
    return m;
}

std::vector<float> Floats(const void* data, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), data, count * sizeof(float));
    return values;
}

// Distance in units in the last place; values of different signs compare through zero.
int64_t Ulps(float a, float b)
{
    auto ordered = [](float f)
    {
        const int32_t i = std::bit_cast<int32_t>(f);
        return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
    };
    return std::llabs(ordered(a) - ordered(b));
}

class Rotations : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllInternalCalls(); }
};
} // namespace

TEST_F(Rotations, MatchTheIndependentTableBitForBit)
{
    int checked = 0;
    for (const RotationRow& row : kGoldens)
    {
        const std::string name = row.member;
        const uint32_t* a = row.arguments;
        std::vector<float> got;
        // Members that go through the library's sine and cosine, or the engine's TRS, may round
        // differently from the script by a few ulps; the rest must match exactly.
        int64_t allowed = 0;
        if (name == "Quaternion::AngleAxis")
        {
            const Quaternion q = Quaternion::AngleAxis(F(a[0]), V3(a + 1));
            got = Floats(&q, 4);
            allowed = 4;
        }
        else if (name == "Quaternion::FromEuler")
        {
            const Quaternion q = Quaternion::FromEuler(V3(a));
            got = Floats(&q, 4);
            allowed = 4;
        }
        else if (name == "Quaternion::Multiply")
        {
            const Quaternion q = Quaternion::Multiply(Q(a), Q(a + 4));
            got = Floats(&q, 4);
        }
        else if (name == "Quaternion::RotateVector")
        {
            const Vector3 v = Quaternion::RotateVector(Q(a), V3(a + 4));
            got = Floats(&v, 3);
        }
        else if (name == "Quaternion::GetHashCode")
        {
            EXPECT_EQ(static_cast<uint32_t>(Q(a).GetHashCode()), row.results[0]);
            checked++;
            continue;
        }
        else if (name == "Matrix4x4::Multiply")
        {
            const Matrix4x4 m = Matrix4x4::Multiply(M(a), M(a + 16));
            got = Floats(&m, 16);
        }
        else if (name == "Matrix4x4::GetHashCode")
        {
            EXPECT_EQ(static_cast<uint32_t>(M(a).GetHashCode()), row.results[0]);
            checked++;
            continue;
        }
        else if (name == "Matrix4x4::TransformPointAffine")
        {
            const Vector3 v = M(a).TransformPointAffine(V3(a + 16));
            got = Floats(&v, 3);
        }
        else if (name == "Matrix4x4::TRS")
        {
            const Matrix4x4 m = Matrix4x4::TRS(V3(a), Q(a + 3), V3(a + 7));
            got = Floats(&m, 16);
            allowed = 4;
        }
        ASSERT_FALSE(got.empty()) << name;
        for (size_t i = 0; i < got.size(); i++)
        {
            const float expected = F(row.results[i]);
            // Near zero an ulp bound means nothing; an absolute one stands in.
            if (allowed > 0 && std::fabs(expected) < 1e-6f)
                EXPECT_NEAR(got[i], expected, 1e-6f) << name << " row " << checked << " component " << i;
            else
                EXPECT_LE(Ulps(got[i], expected), allowed) << name << " row " << checked << " component " << i;
        }
        checked++;
    }
    EXPECT_GT(checked, 30);
}

TEST_F(Rotations, InternalCallEdgeCases)
{
    const Quaternion q = Quaternion::AngleAxis(45.0f, Vector3(0, 0, 0));
    EXPECT_EQ(Floats(&q, 4), (std::vector<float>{0, 0, 0, 1}));
    const Quaternion nanAxis = Quaternion::AngleAxis(45.0f, Vector3(std::nanf(""), 0, 0));
    EXPECT_EQ(nanAxis.w, 1.0f);
    const Quaternion a = Quaternion::AngleAxis(10.0f, Vector3(0, 1, 0));
    const Quaternion b = Quaternion::AngleAxis(80.0f, Vector3(0, 1, 0));
    EXPECT_EQ(Quaternion::DotProduct(Quaternion::Slerp(a, b, 1.5f), b), Quaternion::DotProduct(b, b));
    EXPECT_EQ(Quaternion::DotProduct(Quaternion::Slerp(a, b, -1.0f), a), Quaternion::DotProduct(a, a));
    const Quaternion inverse = Quaternion::Inverse(Quaternion(0, 0, 0, 2));
    EXPECT_EQ(Floats(&inverse, 4), (std::vector<float>{-0.0f, -0.0f, -0.0f, 2.0f}));
    EXPECT_EQ(Bits(Quaternion::Inverse(Quaternion(1, 2, 3, 4)).x), Bits(-1.0f));
    // A zero quaternion converts as the identity; x is -1 times asin(+0).
    const Vector3 euler = Quaternion::Internal_ToEulerRad(Quaternion(0, 0, 0, 0));
    EXPECT_EQ(Bits(euler.x), 0x80000000u);
    EXPECT_EQ(Bits(euler.y), 0u);
    EXPECT_EQ(Bits(euler.z), 0u);
}

TEST_F(Rotations, EulerAnglesRoundTripAndWrap)
{
    const Quaternion turned = Quaternion::FromEuler(30.0f, 45.0f, 60.0f);
    const Vector3 back = turned.GetEulerAngles();
    EXPECT_NEAR(back.x, 30.0f, 1e-3f);
    EXPECT_NEAR(back.y, 45.0f, 1e-3f);
    EXPECT_NEAR(back.z, 60.0f, 1e-3f);
    // Negative angles come back shifted into [0, 360).
    const Vector3 wrapped = Quaternion::FromEuler(0.0f, -90.0f, 10.0f).GetEulerAngles();
    EXPECT_NEAR(wrapped.y, 270.0f, 1e-3f);
    EXPECT_NEAR(wrapped.z, 10.0f, 1e-3f);
    // z applies first, then x, then y.
    const Quaternion zx = Quaternion::FromEuler(90.0f, 0.0f, 90.0f);
    const Vector3 moved = Quaternion::RotateVector(zx, Vector3(1, 0, 0));
    EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
    EXPECT_NEAR(moved.z, 1.0f, 1e-6f);
    const Vector3 identity = Quaternion::IdentityRotation().GetEulerAngles();
    EXPECT_EQ(identity.y, 0.0f);
}

TEST(Quaternions, InequalityAndExactEquality)
{
    const Quaternion unit(0, 0.70710677f, 0, 0.70710677f);
    EXPECT_FALSE(Quaternion::NotEqual(unit, unit));
    EXPECT_TRUE(Quaternion::NotEqual(Quaternion(), Quaternion()));
    EXPECT_FALSE(Quaternion::NotEqual(Quaternion(std::nanf(""), 0, 0, 1), unit));
    const Quaternion product = Quaternion::Multiply(Quaternion::IdentityRotation(), unit);
    EXPECT_EQ(Floats(&product, 4), Floats(&unit, 4));
    EXPECT_TRUE(unit.EqualsObject(pravix::BoxValue(unit)));
    EXPECT_FALSE(unit.EqualsObject(pravix::BoxValue(Vector4(0, 0.70710677f, 0, 0.70710677f))));
    EXPECT_EQ(pravix::BoxValue(Quaternion(1, 0, 0, 0))->ToString()->ToUTF8(), "(1.0, 0.0, 0.0, 0.0)");
}

TEST_F(Rotations, MatrixAccessAndTransforms)
{
    const Matrix4x4 identity = Matrix4x4::IdentityMatrix();
    EXPECT_EQ(identity.GetElement(3, 3), 1.0f);
    EXPECT_THROW(identity.GetElementAt(16), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(identity.GetElementAt(-1), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(identity.GetElement(0, 4), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(identity.GetColumn(4), pravix::IndexOutOfRangeException*);
    Matrix4x4 m;
    m.m01 = 5.0f;
    EXPECT_EQ(m.GetElement(4, 0), 5.0f);
    const Vector4 column = m.GetColumn(1);
    EXPECT_EQ(column.x, 5.0f);
    const Vector3 p(1.5f, -2.0f, 7.0f);
    const Vector3 same = identity.TransformPointAffine(p);
    EXPECT_EQ(Floats(&same, 3), Floats(&p, 3));
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::IdentityRotation(), Vector3(2, 2, 2));
    const Vector3 moved = trs.TransformPointAffine(Vector3(1, 1, 1));
    EXPECT_EQ(Floats(&moved, 3), (std::vector<float>{3, 2, 2}));
    const Vector3 direction = trs.TransformVectorLinear(Vector3(1, 1, 1));
    EXPECT_EQ(Floats(&direction, 3), (std::vector<float>{2, 2, 2}));
    EXPECT_TRUE(identity.EqualsObject(pravix::BoxValue(Matrix4x4::IdentityMatrix())));
    EXPECT_FALSE(identity.EqualsObject(pravix::BoxValue(trs)));
    EXPECT_EQ(identity.ToString()->ToUTF8(),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
}
