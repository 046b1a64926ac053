#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"

// Small fixed-size systems of the contact block and the joints. A singular matrix solves to zeros
// rather than infinities, so a degenerate constraint applies no impulse instead of a poisoned one.

struct b2Matrix22
{
    b2Vector2 ex;
    b2Vector2 ey;

    b2Matrix22 Inverse() const;
};

inline b2Vector2 b2Multiply(const b2Matrix22& m, b2Vector2 v)
{
    return {m.ex.x * v.x + m.ey.x * v.y, m.ex.y * v.x + m.ey.y * v.y};
}

struct b2Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline float b2Dot(const b2Vector3& a, const b2Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline b2Vector3 b2Cross(const b2Vector3& a, const b2Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct b2Matrix33
{
    b2Vector3 ex;
    b2Vector3 ey;
    b2Vector3 ez;

    b2Vector3 Solve3(const b2Vector3& b) const;
    // Only the upper-left 2 x 2 block takes part.
    b2Vector2 Solve2(b2Vector2 b) const;
    b2Matrix33 Inverse2() const;
    b2Matrix33 SymmetricInverse3() const;
};
