#pragma once
#include <cstdint>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

class Camera;
class Shader;

// What every shadow computation of one camera cull reads about the camera: filled on the main thread
// before the lights are culled, then only read, by shadow jobs too.
struct ShadowCullingData
{
    static constexpr int kFrustumPlaneCount = 6;

    Matrix4x4f cameraToWorld = Matrix4x4f::identity;
    Matrix4x4f shadowClipToWorld = Matrix4x4f::identity;
    // The camera's world-to-clip matrix, or one rebuilt from its standard projection when the camera's
    // own projection is not a plain frustum.
    Matrix4x4f shadowWorldToClip = Matrix4x4f::identity;
    Matrix4x4f worldToClip = Matrix4x4f::identity;
    // Only when culling in stereo.
    Matrix4x4f eyeWorldToClip[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
    Matrix4x4f shadowRangeProjection = Matrix4x4f::identity;
    Matrix4x4f cullingMatrix = Matrix4x4f::identity;
    uint32_t cullingMask = ~0u;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    // Zero when the camera's forward axis is degenerate.
    Vector3f viewDirection = Vector3f(0.0f, 0.0f, 0.0f);
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    bool stereo = false;
    bool orthographic = false;
    float orthographicSize = 0.0f;
    // The pixel rectangle's height in the camera's other computation mode, truncated.
    float secondPixelHeight = 0.0f;
    float nearDistance = 0.0f;
    // Left, right, bottom, top, near, far: the shadow planes with the far plane at the camera's far clip.
    Plane viewPlanes[kFrustumPlaneCount] = {};
    // The same with the far plane at the shadow distance.
    Plane shadowPlanes[kFrustumPlaneCount] = {};
    Vector3f stableSphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    float stableSphereRadius = 1e15f;
    float stableSphereRadiusSquared = 1e30f;
    int32_t stableSphereValid = 0;
    float shadowDistance = 0.0f;
    // The projection matrix's own planes, then the camera's clip planes.
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float fieldOfView = 0.0f;
    float aspect = 1.0f;
    // Shadow distance over the projection's far plane.
    float distanceRatio = 1.0f;
    float layerCullDistances[CameraCullingParameters::kLayerCount] = {};
    bool sphericalLayerCulling = false;
    Shader* replacementShader = nullptr;
    int64_t replacementTag = 0;
    const CameraCullingParameters* sceneCullingData = nullptr;
};

// One visible light that casts shadows for the camera, in visible-light order: its shadow casters per
// renderer source, culled by jobs behind the fence against the planes of its own culling parameters.
struct ShadowedLightRecord
{
    int32_t visibleLightIndex = 0;
    VisibleIndexList casters[kRendererSourceCount];
    JobGroupHandle casterCullingFence;
    CameraCullingParameters casterParameters;
};

// Fills the data from the camera, the replacement its cull renders with (null and -1 for none) and its
// culling parameters (kept as the scene culling data), before the camera's lights are culled. Main thread.
void SetupShadowCullData(const Camera& camera, Shader* replacementShader, int32_t replacementTag,
                         const CameraCullingParameters& sceneCullingData, ShadowCullingData& data);
