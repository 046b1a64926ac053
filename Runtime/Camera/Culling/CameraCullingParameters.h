#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

// How per-layer cull distances are read.
enum LayerCullMode : int32_t
{
    kLayerCullNone = 0,
    // Each layer's value is the distance of a plane with the far plane's normal.
    kLayerCullPlanar = 1,
    // Each layer's value is a distance from the camera; 0 keeps the whole layer.
    kLayerCullSpherical = 2,
};

// Per LOD data index, one byte per LOD group with its active levels as bits.
struct LodVisibility
{
    const uint8_t* const* groupLevels = nullptr;
    size_t dataCount = 0;
};

// What the culling tests read of one cull. Planes face inwards.
struct CameraCullingParameters
{
    static constexpr int kMaxPlanes = 10;
    static constexpr int kLayerCount = 32;
    enum FrustumPlane
    {
        kLeftPlane = 0,
        kRightPlane,
        kBottomPlane,
        kTopPlane,
        kNearPlane,
        kFarPlane,
    };

    // Copies at most kMaxPlanes planes and packs them for the four-wide tests.
    void SetCullingPlanes(const Plane* planes, int count);

    Plane cullingPlanes[kMaxPlanes] = {};
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = ~0u;
    float layerCullDistances[kLayerCount] = {};
    LayerCullMode layerCullMode = kLayerCullNone;
    PlaneGroup packedPlanes[(kMaxPlanes + 3) / 4] = {};
    int32_t packedPlaneCount = 0;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    LodVisibility lodVisibility;
    // The cull's renderer sources, kRendererSourceCount of them in source order.
    const RendererSource* rendererSources = nullptr;
    // Of a directional light's shadow casters: towards the light.
    Vector3f lightDirection = Vector3f(0.0f, 0.0f, 0.0f);
    // The scene's lighting data hold lightmaps; no lighting data reach culling in this engine yet.
    bool lightmappedScene = false;
};
