#include "Runtime/Core/Math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace matrix4x4detail
{
constexpr Matrix4x4f Identity()
{
    Matrix4x4f m{};
    m.m_Data[0] = 1.0f;
    m.m_Data[5] = 1.0f;
    m.m_Data[10] = 1.0f;
    m.m_Data[15] = 1.0f;
    return m;
}

Matrix4x4f& SetColumns(Matrix4x4f& m, const Vector3f& c0, const Vector3f& c1, const Vector3f& c2, const Vector3f& c3)
{
    const Vector3f* columns[4] = {&c0, &c1, &c2, &c3};
    for (int c = 0; c < 4; ++c)
    {
        m.Get(0, c) = columns[c]->x;
        m.Get(1, c) = columns[c]->y;
        m.Get(2, c) = columns[c]->z;
        m.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// One row of the augmented matrix [M | I] during inversion.
using AugmentedRow = float[8];

// row -= factor × pivot over the left columns from first on and over the whole right half; right-half
// entries whose pivot element is zero are left untouched.
void EliminateRow(AugmentedRow& row, const AugmentedRow& pivot, float factor, int first)
{
    for (int j = first; j < 4; ++j)
        row[j] -= factor * pivot[j];
    for (int j = 4; j < 8; ++j)
    {
        if (pivot[j] != 0.0f)
            row[j] -= factor * pivot[j];
    }
}

void SwapIfLarger(AugmentedRow*& upper, AugmentedRow*& lower, int column)
{
    if (std::fabs((*lower)[column]) > std::fabs((*upper)[column]))
        std::swap(upper, lower);
}

// Right half only: row.right -= factor × pivot.right.
void SubtractRight(AugmentedRow& row, const AugmentedRow& pivot, float factor)
{
    for (int j = 4; j < 8; ++j)
        row[j] -= factor * pivot[j];
}

void ScaleRight(AugmentedRow& row, float scale)
{
    for (int j = 4; j < 8; ++j)
        row[j] *= scale;
}

void TransformVectors(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride,
                      size_t count, float w)
{
    const unsigned char* in = static_cast<const unsigned char*>(input);
    unsigned char* out = static_cast<unsigned char*>(output);
    // Copied out first: the output's bytes may alias the matrix, so entries read in the loop would be
    // loaded again after every store.
    float x[3], y[3], z[3], t[3];
    for (int row = 0; row < 3; ++row)
    {
        x[row] = m.Get(row, 0);
        y[row] = m.Get(row, 1);
        z[row] = m.Get(row, 2);
        t[row] = m.Get(row, 3) * w;
    }
    for (size_t i = 0; i < count; ++i)
    {
        // memcpy, a component at a time: strided vectors inside vertex data need not be aligned, and
        // whole-vector copies went through the stack.
        const unsigned char* source = in + i * inputStride;
        float v[3];
        for (int c = 0; c < 3; ++c)
            std::memcpy(&v[c], source + c * sizeof(float), sizeof(float));
        unsigned char* target = out + i * outputStride;
        for (int row = 0; row < 3; ++row)
        {
            const float r = x[row] * v[0] + y[row] * v[1] + z[row] * v[2] + t[row];
            std::memcpy(target + row * sizeof(float), &r, sizeof(float));
        }
    }
}

double Determinant3x3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
} // namespace matrix4x4detail

constinit const Matrix4x4f Matrix4x4f::identity = matrix4x4detail::Identity();

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0.0f;
    }
    m_Data[12] = 0.0f;
    m_Data[13] = 0.0f;
    m_Data[14] = 0.0f;
    m_Data[15] = 1.0f;
}

Matrix4x4f& Matrix4x4f::MakeIdentity()
{
    *this = identity;
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeFromAxes(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    return matrix4x4detail::SetColumns(*this, xAxis, yAxis, zAxis, Vector3f(0.0f, 0.0f, 0.0f));
}

Matrix4x4f& Matrix4x4f::MakeBasisInverse(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    MakeFromAxes(xAxis, yAxis, zAxis);
    return Transpose();
}

Matrix4x4f& Matrix4x4f::MakeBasisAndPosition(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis,
                                             const Vector3f& zAxis)
{
    return matrix4x4detail::SetColumns(*this, xAxis, yAxis, zAxis, position);
}

Matrix4x4f& Matrix4x4f::MakeScale(const Vector3f& scale)
{
    *this = identity;
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeTranslation(const Vector3f& translation)
{
    *this = identity;
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeRotationTranslation(const Vector3f& translation, const Quaternionf& rotation)
{
    QuaternionToMatrix(rotation, *this);
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeTRS(const Vector3f& translation, const Quaternionf& rotation, const Vector3f& scale)
{
    MakeRotationTranslation(translation, rotation);
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) *= scale.x;
        Get(r, 1) *= scale.y;
        Get(r, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    std::fill(std::begin(m_Data), std::end(m_Data), 0.0f);
    m_Data[0] = 2.0f * nearPlane / (right - left);
    m_Data[5] = 2.0f * nearPlane / (top - bottom);
    m_Data[8] = (left + right) / (right - left);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    m_Data[11] = -1.0f;
    m_Data[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return *this;
}

Matrix4x4f& Matrix4x4f::MakePerspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    const float halfAngle = fieldOfViewDegrees * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    MakePerspectiveCotan(cotangent, nearPlane, farPlane);
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::MakePerspectiveCotan(float cotangent, float nearPlane, float farPlane)
{
    std::fill(std::begin(m_Data), std::end(m_Data), 0.0f);
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (nearPlane + farPlane) / (nearPlane - farPlane);
    m_Data[11] = -1.0f;
    m_Data[14] = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    return *this;
}

Matrix4x4f& Matrix4x4f::MakeOrthographic(float left, float right, float bottom, float top, float nearPlane,
                                         float farPlane)
{
    std::fill(std::begin(m_Data), std::end(m_Data), 0.0f);
    m_Data[0] = 2.0f / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[10] = -2.0f / (farPlane - nearPlane);
    m_Data[12] = -(left + right) / (right - left);
    m_Data[13] = -(top + bottom) / (top - bottom);
    m_Data[14] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::AdjustDepthRange(float oldNear, float newNear, float newFar)
{
    const bool orthographic = m_Data[3] == 0.0f && m_Data[7] == 0.0f && m_Data[11] == 0.0f && m_Data[15] == 1.0f;
    if (orthographic)
    {
        m_Data[10] = -2.0f / (newFar - newNear);
        m_Data[14] = -(newNear + newFar) / (newFar - newNear);
        return *this;
    }

    // Recover the frustum edges at the old near plane and carry them to the new one.
    const float width = 2.0f * oldNear / m_Data[0];
    const float height = 2.0f * oldNear / m_Data[5];
    const float scale = newNear / oldNear;
    const float xCentre = (m_Data[8] + 1.0f) * 0.5f;
    const float yCentre = (m_Data[9] + 1.0f) * 0.5f;
    const float left = static_cast<float>(scale * width * (xCentre - 1.0));
    const float right = scale * width * xCentre;
    const float top = scale * height * yCentre;
    const float bottom = static_cast<float>(scale * height * (yCentre - 1.0));
    return MakeFrustum(left, right, top, bottom, newNear, newFar);
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& other)
{
    MultiplyMatrices4x4(m_Data, other.m_Data, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::ScaleColumns(const Vector3f& scale)
{
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= scale.x;
        Get(r, 1) *= scale.y;
        Get(r, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& translation)
{
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * translation.x + Get(r, 1) * translation.y + Get(r, 2) * translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    }
    return *this;
}

float Matrix4x4f::GetDeterminant() const
{
    // Cofactor expansion along row 3; the 3×3 minors in double precision.
    double det = 0.0;
    for (int c = 0; c < 4; ++c)
    {
        int cols[3];
        for (int k = 0, n = 0; k < 4; ++k)
        {
            if (k != c)
                cols[n++] = k;
        }
        const double minor = matrix4x4detail::Determinant3x3(Get(0, cols[0]), Get(0, cols[1]), Get(0, cols[2]),
                                                             Get(1, cols[0]), Get(1, cols[1]), Get(1, cols[2]),
                                                             Get(2, cols[0]), Get(2, cols[1]), Get(2, cols[2]));
        const double sign = (3 + c) % 2 == 0 ? 1.0 : -1.0;
        det += sign * static_cast<double>(Get(3, c)) * minor;
    }
    return static_cast<float>(det);
}

TransformScaleType Matrix4x4f::ClassifyScale(float epsilon) const
{
    float lengths[3];
    for (int c = 0; c < 3; ++c)
        lengths[c] = Get(0, c) * Get(0, c) + Get(1, c) * Get(1, c) + Get(2, c) * Get(2, c);
    const float minLength = std::min({lengths[0], lengths[1], lengths[2]});
    const float maxLength = std::max({lengths[0], lengths[1], lengths[2]});

    if (minLength >= 1.0f - epsilon && maxLength <= 1.0f + epsilon)
        return kNoScaleTransform;
    if (minLength != 0.0f && std::sqrt(maxLength) / std::sqrt(minLength) < 1.0f + epsilon)
        return kUniformScaleTransform;
    return kNonUniformScaleTransform;
}

bool Matrix4x4f::ApproximatelyEqual(const Matrix4x4f& other, float epsilon) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (!(std::fabs(m_Data[i] - other.m_Data[i]) <= epsilon))
            return false;
    }
    return true;
}

void Matrix4x4f::TransformDirections(const void* input, size_t inputStride, void* output, size_t outputStride,
                                     size_t count) const
{
    matrix4x4detail::TransformVectors(*this, input, inputStride, output, outputStride, count, 0.0f);
}

void Matrix4x4f::TransformPoints(const void* input, size_t inputStride, void* output, size_t outputStride,
                                 size_t count) const
{
    matrix4x4detail::TransformVectors(*this, input, inputStride, output, outputStride, count, 1.0f);
}

void Matrix4x4f::MultiplyAffine(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f result;
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
        {
            result.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c) +
                               (c == 3 ? a.Get(r, 3) : 0.0f);
        }
        result.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    out = result;
}

bool Matrix4x4f::InvertGeneral(const Matrix4x4f& source, Matrix4x4f& destination)
{
    using matrix4x4detail::AugmentedRow;
    AugmentedRow rows[4];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = source.Get(r, c);
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    }
    AugmentedRow* r0 = &rows[0];
    AugmentedRow* r1 = &rows[1];
    AugmentedRow* r2 = &rows[2];
    AugmentedRow* r3 = &rows[3];

    auto fail = [&destination]()
    {
        std::fill(std::begin(destination.m_Data), std::end(destination.m_Data), 0.0f);
        return false;
    };

    matrix4x4detail::SwapIfLarger(r2, r3, 0);
    matrix4x4detail::SwapIfLarger(r1, r2, 0);
    matrix4x4detail::SwapIfLarger(r0, r1, 0);
    if ((*r0)[0] == 0.0f)
        return fail();
    for (AugmentedRow* row : {r1, r2, r3})
        matrix4x4detail::EliminateRow(*row, *r0, (*row)[0] / (*r0)[0], 1);

    matrix4x4detail::SwapIfLarger(r2, r3, 1);
    matrix4x4detail::SwapIfLarger(r1, r2, 1);
    if ((*r1)[1] == 0.0f)
        return fail();
    for (AugmentedRow* row : {r2, r3})
        matrix4x4detail::EliminateRow(*row, *r1, (*row)[1] / (*r1)[1], 2);

    matrix4x4detail::SwapIfLarger(r2, r3, 2);
    if ((*r2)[2] == 0.0f)
        return fail();
    matrix4x4detail::EliminateRow(*r3, *r2, (*r3)[2] / (*r2)[2], 3);
    if ((*r3)[3] == 0.0f)
        return fail();

    matrix4x4detail::ScaleRight(*r3, 1.0f / (*r3)[3]);
    for (AugmentedRow* row : {r2, r1, r0})
        matrix4x4detail::SubtractRight(*row, *r3, (*row)[3]);
    matrix4x4detail::ScaleRight(*r2, 1.0f / (*r2)[2]);
    for (AugmentedRow* row : {r1, r0})
        matrix4x4detail::SubtractRight(*row, *r2, (*row)[2]);
    matrix4x4detail::ScaleRight(*r1, 1.0f / (*r1)[1]);
    matrix4x4detail::SubtractRight(*r0, *r1, (*r0)[1]);
    matrix4x4detail::ScaleRight(*r0, 1.0f / (*r0)[0]);

    AugmentedRow* ordered[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            destination.Get(r, c) = (*ordered[r])[4 + c];
    }
    return true;
}

bool Matrix4x4f::InvertAffine(const Matrix4x4f& source, Matrix4x4f& destination)
{
    const auto a = [&source](int r, int c) { return source.Get(r, c); };
    const float terms[6] = {
        a(0, 0) * a(1, 1) * a(2, 2),  a(0, 1) * a(1, 2) * a(2, 0),  a(0, 2) * a(1, 0) * a(2, 1),
        -a(0, 2) * a(1, 1) * a(2, 0), -a(0, 1) * a(1, 0) * a(2, 2), -a(0, 0) * a(1, 2) * a(2, 1),
    };
    // Summing the signs apart keeps cancellation to the one final addition.
    float positive = 0.0f;
    float negative = 0.0f;
    for (float term : terms)
    {
        if (term >= 0.0f)
            positive += term;
        else
            negative += term;
    }
    const float det = positive + negative;
    const float detSquared = det * det;
    if (static_cast<double>(detSquared) < 1e-25)
    {
        std::fill(std::begin(destination.m_Data), std::end(destination.m_Data), 0.0f);
        return false;
    }

    const float inverseDet = 1.0f / det;
    Matrix4x4f result;
    result.Get(0, 0) = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * inverseDet;
    result.Get(0, 1) = -(a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1)) * inverseDet;
    result.Get(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inverseDet;
    result.Get(1, 0) = -(a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) * inverseDet;
    result.Get(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inverseDet;
    result.Get(1, 2) = -(a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0)) * inverseDet;
    result.Get(2, 0) = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * inverseDet;
    result.Get(2, 1) = -(a(0, 0) * a(2, 1) - a(0, 1) * a(2, 0)) * inverseDet;
    result.Get(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inverseDet;
    for (int r = 0; r < 3; ++r)
    {
        result.Get(r, 3) = -(result.Get(r, 0) * a(0, 3) + result.Get(r, 1) * a(1, 3) + result.Get(r, 2) * a(2, 3));
        result.Get(3, r) = 0.0f;
    }
    result.Get(3, 3) = 1.0f;
    destination = result;
    return true;
}
