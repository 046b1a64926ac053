#include "Runtime/Camera/Rendering/CameraShaderValues.h"

#include <cmath>

namespace camerashadervaluesdetail
{
// The nearest a near plane gets to the eye in the depth-linearising values: 0 would make them infinite.
constexpr float kMinimumNearDistance = 1e-5f;

float Length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// Only the diagonal of the upper-left 3x3 block is set: the planes can be read back.
bool HasReadablePlanes(const Matrix4x4f& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c && m.Get(r, c) != 0.0f)
                return false;
    return true;
}
} // namespace camerashadervaluesdetail

CameraClipValues ComputeCameraClipValues(const CameraClipInputs& inputs, const Matrix4x4f& projection)
{
    using namespace camerashadervaluesdetail;
    float nearPlane = inputs.nearClip;
    float farPlane = inputs.farClip;
    const float* m = projection.GetPtr();
    if (inputs.explicitProjection && HasReadablePlanes(projection))
    {
        nearPlane = -(m[15] + m[14]) / Length3(m[3] + m[2], m[7] + m[6], m[11] + m[10]);
        farPlane = (m[15] - m[14]) / Length3(m[3] - m[2], m[7] - m[6], m[11] - m[10]);
    }
    const float invFar = farPlane != 0.0f ? 1.0f / farPlane : 1.0f;

    CameraClipValues values;
    values.projectionParams = Vector4f(inputs.projectionFlipped ? -1.0f : 1.0f, nearPlane, farPlane, invFar);
    const float safeNear = std::fabs(nearPlane) < kMinimumNearDistance ? kMinimumNearDistance : nearPlane;
    const float x = farPlane / safeNear;
    if (inputs.reversedDepth)
        values.zBufferParams = Vector4f(-(1.0f - x), x + (1.0f - x), -(1.0f - x) * invFar, (x + (1.0f - x)) * invFar);
    else
        values.zBufferParams = Vector4f(1.0f - x, x, (1.0f - x) * invFar, x * invFar);
    const bool affine = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
    values.orthoParams =
        Vector4f(inputs.orthographicSize * inputs.aspect, inputs.orthographicSize, 0.0f, affine ? 1.0f : 0.0f);
    return values;
}
