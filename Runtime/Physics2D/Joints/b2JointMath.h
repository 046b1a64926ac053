#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

// The soft-constraint terms of a spring of frequency and damping ratio on an effective mass.
struct b2SoftTerms
{
    // Inverted when non-zero.
    float gamma = 0.0f;
    float bias = 0.0f;
};

inline b2SoftTerms b2ComputeSoftTerms(float mass, float frequencyHz, float dampingRatio, float h, float C)
{
    const float omega = 2.0f * 3.14159274f * frequencyHz;
    const float d = 2.0f * mass * dampingRatio * omega;
    const float k = mass * omega * omega;
    b2SoftTerms terms;
    terms.gamma = h * (d + h * k);
    terms.gamma = terms.gamma != 0.0f ? 1.0f / terms.gamma : 0.0f;
    terms.bias = C * h * k * terms.gamma;
    return terms;
}

inline float b2InvertPositive(float value)
{
    return value > 0.0f ? 1.0f / value : 0.0f;
}

inline b2Vector3 b2Multiply(const b2Matrix33& m, const b2Vector3& v)
{
    return {m.ex.x * v.x + m.ey.x * v.y + m.ez.x * v.z, m.ex.y * v.x + m.ey.y * v.y + m.ez.y * v.z,
            m.ex.z * v.x + m.ey.z * v.y + m.ez.z * v.z};
}

// Only the upper-left 2 x 2 block takes part.
inline b2Vector2 b2Multiply22(const b2Matrix33& m, b2Vector2 v)
{
    return {m.ex.x * v.x + m.ey.x * v.y, m.ex.y * v.x + m.ey.y * v.y};
}

// The point-to-point effective mass of two bodies at lever arms rA and rB.
inline b2Matrix22 b2PointMass(float mA, float mB, float iA, float iB, b2Vector2 rA, b2Vector2 rB)
{
    b2Matrix22 K;
    K.ex.x = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
    K.ex.y = -iA * rA.x * rA.y - iB * rB.x * rB.y;
    K.ey.x = K.ex.y;
    K.ey.y = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;
    return K;
}

// The point and angle rows of the revolute and weld joints.
inline b2Matrix33 b2PointAngleMass(float mA, float mB, float iA, float iB, b2Vector2 rA, b2Vector2 rB)
{
    b2Matrix33 K;
    K.ex.x = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
    K.ey.x = -rA.y * rA.x * iA - rB.y * rB.x * iB;
    K.ez.x = -rA.y * iA - rB.y * iB;
    K.ex.y = K.ey.x;
    K.ey.y = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
    K.ez.y = rA.x * iA + rB.x * iB;
    K.ex.z = K.ez.x;
    K.ey.z = K.ez.y;
    K.ez.z = iA + iB;
    return K;
}
