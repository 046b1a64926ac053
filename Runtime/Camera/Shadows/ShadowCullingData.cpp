#include "Runtime/Camera/Shadows/ShadowCullingData.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Settings/QualitySettings.h"

namespace
{
constexpr float kMinAxisLength = 1e-5f;
constexpr float kFrustumTolerance = 0.01f;
constexpr float kStableSphereOffset = 0.4f;

bool IsOrthographicProjection(const Matrix4x4f& m)
{
    return m.Get(3, 0) == 0.0f && m.Get(3, 1) == 0.0f && m.Get(3, 2) == 0.0f && m.Get(3, 3) == 1.0f;
}

// The near and far distances a projection matrix was built with.
void ProjectionPlanes(const Matrix4x4f& m, float& nearPlane, float& farPlane)
{
    const float scale = m.Get(2, 2);
    const float offset = m.Get(2, 3);
    if (IsOrthographicProjection(m))
    {
        nearPlane = (offset + 1.0f) / scale;
        farPlane = (offset - 1.0f) / scale;
    }
    else
    {
        nearPlane = offset / (scale - 1.0f);
        farPlane = offset / (scale + 1.0f);
    }
}

// Whether the corners lie on rays from the position as a plain frustum's do, the far corners at
// far / near times the near ones' distance.
bool IsStandardFrustum(const Matrix4x4f& clipToWorld, const Vector3f& position, float nearPlane, float farPlane)
{
    Vector3f corners[kFrustumCornerCount];
    GetFrustumCorners(clipToWorld, corners);
    const float ratio = farPlane / nearPlane;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        const float miss = SqrMagnitude(position + (n - position) * ratio - f);
        // A projection without a usable near distance is not a plain frustum either.
        if (!std::isfinite(miss) || miss > kFrustumTolerance * SqrMagnitude(f - n))
            return false;
    }
    return true;
}
} // namespace

void SetupShadowCullData(const Camera& camera, Shader* replacementShader, int32_t replacementTag,
                         const CameraCullingParameters& sceneCullingData, ShadowCullingData& data)
{
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    data.position = sceneCullingData.position;
    const Vector3f z = geometrymath::Column(cameraToWorld, 2);
    const float length = Magnitude(z);
    data.viewDirection = length > kMinAxisLength ? -z / length : Vector3f(0.0f, 0.0f, 0.0f);
    data.cullingMatrix = camera.GetCullingMatrix();
    data.cullingMask = camera.m_CullingMask.m_Bits;
    data.stereo = false;
    data.orthographic = camera.GetOrthographic();
    data.orthographicSize = camera.GetOrthographicSize();
    const Rectf pixelRect = camera.ComputePixelRect();
    data.pixelWidth = pixelRect.width;
    data.pixelHeight = pixelRect.height;
    data.secondPixelHeight = std::trunc(static_cast<float>(camera.GetPixelRectRounded().height));
    data.shadowDistance = camera.GetShadowDistance().shadowDistance;
    ProjectionPlanes(camera.GetProjectionMatrix(), data.projectionNear, data.projectionFar);
    data.nearClip = camera.GetNear();
    data.farClip = camera.GetFar();
    data.fieldOfView = camera.GetFieldOfView();
    data.aspect = camera.GetAspect();
    data.distanceRatio = data.shadowDistance / data.projectionFar;

    data.cameraToWorld = cameraToWorld;
    data.worldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::InvertGeneral(data.worldToClip, data.shadowClipToWorld);
    data.shadowWorldToClip = data.worldToClip;
    if (!IsStandardFrustum(data.shadowClipToWorld, data.position, data.projectionNear, data.projectionFar))
    {
        data.shadowWorldToClip =
            camera.CalculateProjectionWithClipPlanes(data.nearClip, data.farClip, data.fieldOfView, data.aspect);
        data.shadowWorldToClip.MultiplyInPlace(camera.GetWorldToCameraMatrix());
        Matrix4x4f::InvertGeneral(data.shadowWorldToClip, data.shadowClipToWorld);
    }
    data.shadowRangeProjection = camera.CalculateProjectionWithClipPlanes(data.projectionNear, data.projectionFar,
                                                                          data.fieldOfView, data.aspect);

    // Forced, so that the far plane sits at the shadow distance even under a view set by script.
    camera.ComputeFrustumPlanes(data.shadowPlanes, data.shadowWorldToClip, data.nearDistance, true,
                                data.shadowDistance);
    std::copy(std::begin(data.shadowPlanes), std::end(data.shadowPlanes), data.viewPlanes);
    data.viewPlanes[CameraCullingParameters::kFarPlane].m_Distance = data.nearDistance + data.farClip;

    const QualitySettings* quality = GetQualitySettings();
    if (quality != nullptr && quality->GetCurrent().shadowProjection != 0)
    {
        const float d = data.shadowDistance;
        const float c = data.orthographic
                            ? kStableSphereOffset
                            : kStableSphereOffset * std::clamp(1.0f - data.fieldOfView / 180.0f, 0.0f, 1.0f);
        data.stableSphereCenter = data.position + data.viewDirection * (c * d);
        data.stableSphereRadius = (1.0f - c) * d;
        data.stableSphereRadiusSquared = data.stableSphereRadius * data.stableSphereRadius;
        data.stableSphereValid = 1;
    }
    else
    {
        data.stableSphereRadius = 1e15f;
        data.stableSphereRadiusSquared = 1e30f;
        data.stableSphereValid = 0;
    }

    std::copy(std::begin(camera.m_LayerCullDistances), std::end(camera.m_LayerCullDistances), data.layerCullDistances);
    data.sphericalLayerCulling = camera.m_LayerCullSpherical;
    data.replacementShader = replacementShader;
    data.replacementTag = replacementTag;
    data.sceneCullingData = &sceneCullingData;
}
