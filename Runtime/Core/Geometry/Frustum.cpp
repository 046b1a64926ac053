#include "Runtime/Core/Geometry/Frustum.h"

#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace frustumdetail
{
constexpr Vector3f kDeviceCorners[kFrustumCornerCount] = {
    Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, -1.0f, -1.0f), Vector3f(1.0f, 1.0f, -1.0f),
    Vector3f(-1.0f, 1.0f, -1.0f),  Vector3f(-1.0f, -1.0f, 1.0f), Vector3f(1.0f, -1.0f, 1.0f),
    Vector3f(1.0f, 1.0f, 1.0f),    Vector3f(-1.0f, 1.0f, 1.0f),
};
}

void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[kFrustumCornerCount])
{
    for (int i = 0; i < kFrustumCornerCount; ++i)
        corners[i] = geometrymath::ProjectPoint(inverseViewProjection, frustumdetail::kDeviceCorners[i]);
}

void GetFrustumSliceCorners(const Vector3f corners[kFrustumCornerCount], float nearFraction, float farFraction,
                            Vector3f slice[kFrustumCornerCount])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f nearCorner = corners[i];
        const Vector3f farCorner = corners[i + 4];
        slice[i] = farCorner * nearFraction + nearCorner * (1.0f - nearFraction);
        slice[i + 4] = farCorner * farFraction + nearCorner * (1.0f - farFraction);
    }
}

void GetSpotPyramid(const Matrix4x4f& matrix, float distance, float cotangent, Vector3f pyramid[5])
{
    const float s = distance / cotangent;
    pyramid[0] = matrix.GetPosition();
    pyramid[1] = geometrymath::MultiplyPoint3(matrix, Vector3f(-s, -s, distance));
    pyramid[2] = geometrymath::MultiplyPoint3(matrix, Vector3f(s, -s, distance));
    pyramid[3] = geometrymath::MultiplyPoint3(matrix, Vector3f(s, s, distance));
    pyramid[4] = geometrymath::MultiplyPoint3(matrix, Vector3f(-s, s, distance));
}
