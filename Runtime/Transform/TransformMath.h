#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Transform/TransformTree.h"

// The composition steps shared by the transform's getters, setters and reparenting.
namespace transformmath
{
constexpr float kMinScale = 1e-9f;

inline Quaternionf Conjugate(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}

inline Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    // v + 2w(u × v) + 2u × (u × v), u the vector part.
    const Vector3f u(q.x, q.y, q.z);
    const Vector3f t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

inline Quaternionf NormalizeOrIdentity(const Quaternionf& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared > 1e-30f))
        return Quaternionf::Identity();
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
}

inline float SignOf(float value)
{
    return (std::bit_cast<uint32_t>(value) >> 31) != 0 ? -1.0f : 1.0f;
}

// Mirrors a child rotation through a parent scale whose sign bits (negative zero included) flip axes.
inline Quaternionf Mirror(const Quaternionf& q, const Vector3f& scale)
{
    const float sx = SignOf(scale.x);
    const float sy = SignOf(scale.y);
    const float sz = SignOf(scale.z);
    return Quaternionf(q.x * sy * sz, q.y * sx * sz, q.z * sx * sy, q.w);
}

inline float SafeReciprocal(float value)
{
    return std::fabs(value) < kMinScale ? 1.0f : 1.0f / value;
}

inline Vector3f SafeReciprocal(const Vector3f& v)
{
    return Vector3f(SafeReciprocal(v.x), SafeReciprocal(v.y), SafeReciprocal(v.z));
}

inline Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

inline Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}

inline Matrix3x3f Multiply(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int row = 0; row < 3; row++)
    {
        for (int column = 0; column < 3; column++)
            out.Get(row, column) =
                a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
    }
    return out;
}

inline Matrix3x3f Transposed(const Matrix3x3f& m)
{
    Matrix3x3f out;
    for (int row = 0; row < 3; row++)
    {
        for (int column = 0; column < 3; column++)
            out.Get(row, column) = m.Get(column, row);
    }
    return out;
}

// R · diag(S).
inline Matrix3x3f RotationScale(const TransformTRS& trs)
{
    Matrix3x3f m = RotationMatrix(trs.rotation);
    for (int row = 0; row < 3; row++)
    {
        m.Get(row, 0) *= trs.scale.x;
        m.Get(row, 1) *= trs.scale.y;
        m.Get(row, 2) *= trs.scale.z;
    }
    return m;
}

inline Vector3f NegateWhereNegative(const Vector3f& v, const Vector3f& scale)
{
    return Vector3f(scale.x < 0.0f ? -v.x : v.x, scale.y < 0.0f ? -v.y : v.y, scale.z < 0.0f ? -v.z : v.z);
}

// The slots from the root down to a node, for the walks that run top-down.
class PathFromRoot
{
public:
    PathFromRoot(const TransformTree& tree, int32_t node) : m_Overflow(kMemTempAlloc)
    {
        for (int32_t slot = node; slot != -1; slot = tree.parentIndices[slot])
        {
            if (m_Count < kInline)
                m_Inline[m_Count] = slot;
            else
            {
                if (m_Count == kInline)
                    m_Overflow.assign(m_Inline, m_Inline + kInline);
                m_Overflow.push_back(slot);
            }
            m_Count++;
        }
    }
    size_t Size() const { return m_Count; }
    // Index 0 is the root.
    int32_t operator[](size_t i) const
    {
        const size_t fromBottom = m_Count - 1 - i;
        return m_Count <= kInline ? m_Inline[fromBottom] : m_Overflow[fromBottom];
    }

private:
    static constexpr size_t kInline = 64;
    int32_t m_Inline[kInline];
    size_t m_Count = 0;
    dynamic_array<int32_t> m_Overflow;
};
} // namespace transformmath
