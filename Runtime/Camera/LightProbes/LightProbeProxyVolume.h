#pragma once
#include <cstdint>
#include <limits>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector3.h"

class GameObject;

enum ProxyVolumeBoundingBoxMode : int32_t
{
    kProxyBoundingBoxAutomaticLocal = 0,
    kProxyBoundingBoxAutomaticWorld = 1,
    kProxyBoundingBoxCustom = 2,
};

enum ProxyVolumeResolutionMode : int32_t
{
    kProxyResolutionAutomatic = 0,
    kProxyResolutionCustom = 1,
};

// Any other value refreshes only when the volume is marked dirty explicitly.
enum ProxyVolumeRefreshMode : int32_t
{
    kProxyRefreshAutomatic = 0,
    kProxyRefreshEveryFrame = 1,
};

enum ProxyVolumeProbePositionMode : int32_t
{
    // The outermost cell centres lie on the box faces.
    kProxyProbePositionsOnFaces = 0,
    // The cells tile the box.
    kProxyProbePositionsTileBox = 1,
};

// One light-probe proxy volume: the settings its owner gives and the state the proxy volume manager keeps
// for it. The owner, a game object, stays alive while the volume is registered. Main thread.
struct LightProbeProxyVolume
{
    static constexpr int32_t kMaxResolution = 32;

    GameObject* gameObject = nullptr;

    ProxyVolumeBoundingBoxMode boundingBoxMode = kProxyBoundingBoxAutomaticLocal;
    ProxyVolumeResolutionMode resolutionMode = kProxyResolutionAutomatic;
    ProxyVolumeRefreshMode refreshMode = kProxyRefreshAutomatic;
    int32_t gridResolutionX = 1;
    int32_t gridResolutionY = 1;
    int32_t gridResolutionZ = 1;
    float probeDensity = 1.0f;
    // Infinite until the custom box is first computed from the hierarchy.
    Vector3f boxSize = Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::infinity());
    Vector3f boxOrigin = Vector3f(0.0f, 0.0f, 0.0f);
    ProxyVolumeProbePositionMode probePositionMode = kProxyProbePositionsOnFaces;

    AABB localBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    MinMaxAABB lastWorldBounds = MinMaxAABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    int32_t resolution[3] = {1, 1, 1};
    int16_t recordIndex = -1;
    bool isDirty = true;
    int32_t coefficientTextures[2] = {0, 0};
    int32_t currentTexture = 0;
};
