#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Runtime/Core/Math/MathUtility.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace quaterniontests
{
// q and -q are the same rotation.
float RotationDistance(const Quaternionf& a, const Quaternionf& b)
{
    return 1.0f - std::fabs(Dot(a, b));
}

Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const Vector3f a = Normalize(axis) * std::sin(angle * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(angle * 0.5f));
}

constexpr RotationOrder kOrders[] = {kOrderXYZ, kOrderXZY, kOrderYZX, kOrderYXZ, kOrderZXY, kOrderZYX};
// The angle of each order that goes through the arcsine, and the one zeroed at gimbal lock.
constexpr int kMiddleAxis[] = {1, 2, 2, 0, 0, 1};
constexpr int kSingularSlot[] = {0, 0, 1, 1, 2, 2};

TEST(Quaternion, EulerOrdersComposeAxisRotationsInTheirNamedOrder)
{
    const Vector3f angles(0.5f, -1.0f, 2.0f);
    const Quaternionf qx = AxisAngle(Vector3f(1.0f, 0.0f, 0.0f), angles.x);
    const Quaternionf qy = AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), angles.y);
    const Quaternionf qz = AxisAngle(Vector3f(0.0f, 0.0f, 1.0f), angles.z);
    const Quaternionf expected[] = {qz * qy * qx, qy * qz * qx, qx * qz * qy, qz * qx * qy, qy * qx * qz, qx * qy * qz};
    for (int order = 0; order < 6; ++order)
        EXPECT_LT(RotationDistance(EulerToQuaternion(angles, kOrders[order]), expected[order]), 1e-6f) << order;
}

TEST(Quaternion, EulerRoundTripsInEveryOrder)
{
    std::mt19937 random(77u);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    std::uniform_real_distribution<float> middle(-1.4f, 1.4f);
    for (int order = 0; order < 6; ++order)
    {
        for (int i = 0; i < 500; ++i)
        {
            Vector3f angles(angle(random), angle(random), angle(random));
            angles[kMiddleAxis[order]] = middle(random);
            const Quaternionf q = EulerToQuaternion(angles, kOrders[order]);
            const Vector3f back = QuaternionToEuler(q, kOrders[order]);
            // Inside (-π/2, π/2) for the middle angle and (-π, π) for the others the angles are unique.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(back[k], angles[k], 1e-4f) << "order " << order << " case " << i << " axis " << k;
        }
    }
}

TEST(Quaternion, EulerAtGimbalLockKeepsTheRotation)
{
    const float lockedAngles[] = {kPI * 0.5f, -kPI * 0.5f};
    for (int order = 0; order < 6; ++order)
    {
        for (float locked : lockedAngles)
        {
            Vector3f angles(0.7f, -0.4f, 1.9f);
            angles[kMiddleAxis[order]] = locked;
            const Quaternionf q = EulerToQuaternion(angles, kOrders[order]);
            const Vector3f back = QuaternionToEuler(q, kOrders[order]);
            EXPECT_EQ(back[kSingularSlot[order]], 0.0f) << order;
            EXPECT_NEAR(back[kMiddleAxis[order]], locked, 2e-3f) << order;
            EXPECT_LT(RotationDistance(EulerToQuaternion(back, kOrders[order]), q), 1e-5f) << order;
        }
    }
}

TEST(Quaternion, EulerOfOrderZXYForYawAndPitch)
{
    const Vector3f yaw(0.0f, kPI * 0.5f, 0.0f);
    const Vector3f back = QuaternionToEuler(EulerToQuaternion(yaw, kOrderZXY), kOrderZXY);
    EXPECT_NEAR(back.x, 0.0f, 1e-6f);
    EXPECT_NEAR(back.y, kPI * 0.5f, 1e-6f);
    EXPECT_NEAR(back.z, 0.0f, 1e-6f);

    const Vector3f pitch = QuaternionToEuler(EulerToQuaternion(Vector3f(kPI * 0.5f, 0.0f, 0.0f), kOrderZXY), kOrderZXY);
    EXPECT_NEAR(pitch.x, kPI * 0.5f, 2e-3f);
    EXPECT_NEAR(pitch.y, 0.0f, 1e-6f);
    EXPECT_EQ(pitch.z, 0.0f);
}

TEST(Quaternion, MatrixConversionsRoundTrip)
{
    // Half turns drive the trace to -1 and exercise every largest-diagonal branch.
    const Quaternionf rotations[] = {
        Quaternionf::Identity(),
        AxisAngle(Vector3f(1.0f, 0.0f, 0.0f), kPI),
        AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), kPI),
        AxisAngle(Vector3f(0.0f, 0.0f, 1.0f), kPI),
        AxisAngle(Vector3f(1.0f, 1.0f, 0.0f), 3.0f),
        AxisAngle(Vector3f(0.2f, -0.5f, 1.0f), 2.2f),
        AxisAngle(Vector3f(-1.0f, 0.3f, 0.3f), 0.4f),
    };
    for (const Quaternionf& q : rotations)
    {
        Matrix3x3f m3;
        QuaternionToMatrix(q, m3);
        EXPECT_LT(RotationDistance(MatrixToQuaternion(m3), q), 1e-6f);
        EXPECT_NEAR(Magnitude(MatrixToQuaternion(m3)), 1.0f, 1e-6f);

        Matrix4x4f m4;
        QuaternionToMatrix(q, m4);
        EXPECT_LT(RotationDistance(MatrixToQuaternion(m4), q), 1e-6f);
        EXPECT_EQ(m4.Get(3, 3), 1.0f);
        EXPECT_EQ(m4.GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    }
}

TEST(Quaternion, SlerpEndpointsAndShortestPath)
{
    const Quaternionf a = AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.2f);
    const Quaternionf b = AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 1.8f);
    EXPECT_LT(RotationDistance(Slerp(a, b, 0.0f), a), 1e-6f);
    EXPECT_LT(RotationDistance(Slerp(a, b, 1.0f), b), 1e-6f);
    EXPECT_LT(RotationDistance(Slerp(a, b, 0.25f), AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.6f)), 1e-6f);

    // -b is b: the path must not take the long way round.
    const Quaternionf viaNegation = Slerp(a, -b, 0.5f);
    EXPECT_LT(RotationDistance(viaNegation, AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 1.0f)), 1e-6f);

    const Quaternionf mid = Slerp(a, -a, 0.5f);
    EXPECT_NEAR(mid.x, a.x, 1e-6f);
    EXPECT_NEAR(mid.y, a.y, 1e-6f);
    EXPECT_NEAR(mid.w, a.w, 1e-6f);

    // Nearly equal rotations take the linear branch and still come out unit length.
    const Quaternionf close = AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.3f);
    const Quaternionf near = Slerp(a, close, 0.5f);
    EXPECT_NEAR(Magnitude(near), 1.0f, 1e-6f);
    EXPECT_LT(RotationDistance(near, AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.25f)), 1e-6f);
}

// Slerp written out as its formula, with true divisions by sin θ and by the length.
Quaternionf ReferenceSlerp(const Quaternionf& a, Quaternionf b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f)
    {
        d = -d;
        b = -b;
    }
    Quaternionf r;
    float divisor;
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        r = b * std::sin(angle * t) + a * std::sin((1.0f - t) * angle);
        divisor = std::sin(angle);
    }
    else
    {
        r = a + (b - a) * t;
        divisor = Magnitude(r);
    }
    return Quaternionf(r.x / divisor, r.y / divisor, r.z / divisor, r.w / divisor);
}

TEST(Quaternion, SlerpDividesBitForBitLikeItsFormula)
{
    struct Case
    {
        Vector3f axisA;
        float angleA;
        Vector3f axisB;
        float angleB;
        float t;
    };
    // Inputs on which multiplying by the reciprocal rounds at least one component differently.
    const Case cases[] = {
        {Vector3f(0.0f, 1.0f, 0.0f), 0.2f, Vector3f(0.0f, 1.0f, 0.0f), 0.3f, 0.5f},
        {Vector3f(1.0f, 0.0f, 0.0f), 0.1f, Vector3f(1.0f, 0.0f, 0.0f), 0.25f, 0.3f},
        {Vector3f(1.0f, 2.0f, 3.0f), 0.4f, Vector3f(1.0f, 2.0f, 3.0f), 0.5f, 0.7f},
        {Vector3f(1.0f, 0.0f, 0.0f), 0.2f, Vector3f(0.0f, 1.0f, 0.0f), 1.5f, 0.5f},
        {Vector3f(0.0f, 1.0f, 0.0f), 0.2f, Vector3f(0.0f, 1.0f, 0.0f), 1.8f, 0.25f},
        {Vector3f(1.0f, 1.0f, 0.0f), 0.5f, Vector3f(0.0f, 1.0f, 1.0f), 2.0f, 0.75f},
    };
    for (const Case& c : cases)
    {
        const Quaternionf a = AxisAngle(c.axisA, c.angleA);
        const Quaternionf b = AxisAngle(c.axisB, c.angleB);
        const Quaternionf expected = ReferenceSlerp(a, b, c.t);
        const Quaternionf actual = Slerp(a, b, c.t);
        SCOPED_TRACE(testing::Message() << "dot " << Dot(a, b) << ", t " << c.t);
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.z, expected.z);
        EXPECT_EQ(actual.w, expected.w);
    }
}

TEST(Quaternion, LookAndFromToRotations)
{
    Quaternionf q;
    ASSERT_TRUE(LookRotation(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), q));
    EXPECT_LT(RotationDistance(q, AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), kPI * 0.5f)), 1e-6f);

    q = AxisAngle(Vector3f(1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(LookRotation(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), q));
    EXPECT_EQ(q, Quaternionf::Identity());

    const Quaternionf halfTurn = FromToRotation(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_NEAR(halfTurn.w, 0.0f, 1e-6f);
    EXPECT_NEAR(halfTurn.y, 0.0f, 1e-6f);
    EXPECT_LT(RotationDistance(FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f)),
                               AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), kPI * 0.5f)),
              1e-6f);
}
} // namespace quaterniontests
