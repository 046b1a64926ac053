#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector4.h"

class Camera;
class DeferredRenderLoop;
class RenderLoopContext;
class GfxDevice;
class GlobalShaderState;
class Material;
class RenderTexture;
class ShadowMapJobHeader;
struct CachedShadowMap;
struct CameraCullingOutput;
struct GBufferTargets;
struct LayerStencilMap;
struct VisibleLight;

// One light the deferred passes draw: its shadow map, found in the camera's cache or rendered by a job
// prepared for it.
struct DeferredLightItem
{
    const VisibleLight* light = nullptr;
    ShadowMapJobHeader* shadowJob = nullptr;
    const CachedShadowMap* cachedShadow = nullptr;
};

struct DeferredLightItems
{
    dynamic_array<DeferredLightItem> items{kMemTempJobAlloc};
    // The main light, drawn last; light null without one.
    DeferredLightItem main;
};

// The visible on-screen lights, the main one apart; the shadow jobs read the receiver bounds, which must
// outlive them. Main thread.
void BuildDeferredLightItems(Camera& camera, CameraCullingOutput& output, const MinMaxAABB& receiverBounds,
                             DeferredLightItems& lights);
// Drops the items' references on their shadow jobs.
void ReleaseDeferredLightItems(DeferredLightItems& lights);

// What the light passes read of the render they light.
struct DeferredLightScene
{
    RenderLoopContext* context = nullptr;
    const LayerStencilMap* layerStencil = nullptr;
    // An object left to the forward loop receives shadows: shadow maps rendered now are kept for it.
    bool forwardReceiver = false;
};

// Where the lights accumulate and with which material pass.
struct DeferredLightTarget
{
    Material* material = nullptr;
    int32_t pass = 0;
    // The pass blends by "_SrcBlend"/"_DstBlend", set from the camera's HDR setting per light.
    bool setsBlend = true;
    RenderTexture* normals = nullptr;
    // Null until the first light drawn makes it with make, which binds and clears it; null from make
    // when it cannot be had.
    RenderTexture* texture = nullptr;
    RenderTexture* (*make)(Camera& camera, GlobalShaderState& global) = nullptr;
    // After the last light, before the closing events.
    void (*finish)(Camera& camera, DeferredLightTarget& target, GlobalShaderState& global) = nullptr;
    // make gave nothing: the lights after it were not drawn.
    bool failed = false;
};

// Every light into the target, each restricted by the stencil to the deferred pixels it lights.
void DrawDeferredLights(const DeferredLightScene& scene, DeferredLightItems& lights, const Vector4f& shadowFade,
                        DeferredLightTarget& target, GlobalShaderState& global);
// The deferred shading loop's lights, into its lighting target.
void RenderDeferredLights(DeferredRenderLoop& loop, DeferredLightItems& lights, const GBufferTargets& targets,
                          const Vector4f& shadowFade, Material& material, GlobalShaderState& global);
