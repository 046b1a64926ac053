#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include <type_traits>

class Matrix4x4f;

// 3×3 float matrix, column-major: element (row r, column c) is m_Data[3c + r]. Vectors are columns.
class Matrix3x3f
{
public:
    Matrix3x3f() = default;
    // The upper-left 3×3 of m.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& MakeIdentity();
    // this = this × other.
    Matrix3x3f& MultiplyInPlace(const Matrix3x3f& other);
    Matrix3x3f& Transpose();

    // False for a singular matrix, which is then all zeros.
    bool Invert();
    bool InvertTranspose();

    // Angles in radians; R = Ry(y) · Rx(x) · Rz(z).
    void SetEuler(const Vector3f& angles);
    // The rotation that takes unit vector from onto unit vector to.
    void SetFromToRotation(const Vector3f& from, const Vector3f& to);
    // Columns (right, up, direction). A direction or a right axis of near-zero length gives the
    // identity and false; a basis that fails to come out orthonormal gives false and leaves this alone.
    bool SetLookRotation(const Vector3f& viewDirection, const Vector3f& up);

    static const Matrix3x3f identity;
    static const Matrix3x3f zero;

    float m_Data[9];
};

static_assert(std::is_standard_layout_v<Matrix3x3f>);
static_assert(sizeof(Matrix3x3f) == 36);

inline Vector3f operator*(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                    m[2] * v.x + m[5] * v.y + m[8] * v.z);
}
