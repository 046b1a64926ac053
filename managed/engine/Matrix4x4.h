#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.Matrix4x4: sixteen floats column by column; the element of row r and column c sits at
// index r + 4c. Native code reads the same layout.
struct Matrix4x4
{
    PRAVIX_VALUE_TYPE(Matrix4x4)

    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    // System.IndexOutOfRangeException outside 0 to 15; GetElement tests only the combined index.
    float GetElementAt(int32_t index) const;
    float GetElement(int32_t row, int32_t column) const { return GetElementAt(row + column * 4); }
    Vector4 GetColumn(int32_t index) const;

    static Matrix4x4 Multiply(const Matrix4x4& lhs, const Matrix4x4& rhs);
    // Row 3 ignored: no projective divide.
    Vector3 TransformPointAffine(Vector3 p) const
    {
        return Vector3(((m00 * p.x + m01 * p.y) + m02 * p.z) + m03, ((m10 * p.x + m11 * p.y) + m12 * p.z) + m13,
                       ((m20 * p.x + m21 * p.y) + m22 * p.z) + m23);
    }
    Vector3 TransformVectorLinear(Vector3 v) const
    {
        return Vector3((m00 * v.x + m01 * v.y) + m02 * v.z, (m10 * v.x + m11 * v.y) + m12 * v.z,
                       (m20 * v.x + m21 * v.y) + m22 * v.z);
    }
    static Matrix4x4 IdentityMatrix();
    // Through an internal call.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    int32_t GetHashCode() const;
    // Column by column, each compared as a boxed Vector4.
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;

private:
    const float* Data() const { return &m00; }
};

static_assert(std::is_standard_layout_v<Matrix4x4> && sizeof(Matrix4x4) == 64 && offsetof(Matrix4x4, m10) == 4 &&
              offsetof(Matrix4x4, m01) == 16 && offsetof(Matrix4x4, m33) == 60);
} // namespace TessalyEngine
