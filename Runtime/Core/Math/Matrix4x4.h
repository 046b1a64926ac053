#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector3.h"

struct Quaternionf;

enum TransformScaleType
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
};

// 4×4 float matrix, column-major: element (row r, column c) is m_Data[4c + r], the translation is
// elements 12 to 14 and vectors are columns (p' = M p). The layout is that of the managed and
// serialized Matrix4x4f ("e00" to "e33"). Every Make* overwrites all sixteen elements.
class Matrix4x4f
{
public:
    Matrix4x4f() = default;
    // Upper-left 3×3 from m, no translation, last row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }

    Matrix4x4f& MakeIdentity();
    Matrix4x4f& MakeFromAxes(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);
    // The transpose of MakeFromAxes: the inverse of that basis when the axes are orthonormal.
    Matrix4x4f& MakeBasisInverse(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);
    Matrix4x4f& MakeBasisAndPosition(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis,
                                     const Vector3f& zAxis);
    Matrix4x4f& MakeScale(const Vector3f& scale);
    Matrix4x4f& MakeTranslation(const Vector3f& translation);
    Matrix4x4f& MakeRotationTranslation(const Vector3f& translation, const Quaternionf& rotation);
    Matrix4x4f& MakeTRS(const Vector3f& translation, const Quaternionf& rotation, const Vector3f& scale);

    // The third argument is the top edge, the fourth the bottom.
    Matrix4x4f& MakeFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane);
    Matrix4x4f& MakePerspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    Matrix4x4f& MakePerspectiveCotan(float cotangent, float nearPlane, float farPlane);
    Matrix4x4f& MakeOrthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Moves the depth range of this projection to new planes; a perspective keeps its field of view.
    Matrix4x4f& AdjustDepthRange(float oldNear, float newNear, float newFar);

    // this = this × other.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& other);
    // this = this × S(scale).
    Matrix4x4f& ScaleColumns(const Vector3f& scale);
    // this = this × T(translation).
    Matrix4x4f& Translate(const Vector3f& translation);
    Matrix4x4f& Transpose();

    float GetDeterminant() const;
    TransformScaleType ClassifyScale(float epsilon) const;
    bool ApproximatelyEqual(const Matrix4x4f& other, float epsilon) const;

    // Strides are in bytes between consecutive Vector3f; input and output may be the same array.
    void TransformDirections(const void* input, size_t inputStride, void* output, size_t outputStride,
                             size_t count) const;
    void TransformPoints(const void* input, size_t inputStride, void* output, size_t outputStride, size_t count) const;

    // out = a × b from the upper 3×4 of both; out's last row is (0, 0, 0, 1). out may be a or b.
    static void MultiplyAffine(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
    // Gauss-Jordan with partial pivoting; only an exact zero pivot fails, leaving all zeros in the
    // destination. source and destination may be the same matrix.
    static bool InvertGeneral(const Matrix4x4f& source, Matrix4x4f& destination);
    // Inverse of an affine matrix; fails (all zeros) once det² drops below 1e-25.
    static bool InvertAffine(const Matrix4x4f& source, Matrix4x4f& destination);

    static const Matrix4x4f identity;

    float m_Data[16];
};

static_assert(std::is_standard_layout_v<Matrix4x4f>);
static_assert(sizeof(Matrix4x4f) == 64 && offsetof(Matrix4x4f, m_Data) == 0);
