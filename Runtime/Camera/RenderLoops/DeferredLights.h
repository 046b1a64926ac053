#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector4.h"

class Camera;
class DeferredRenderLoop;
class GfxDevice;
class GlobalShaderState;
class Material;
class RenderTexture;
class ShadowMapJobHeader;
struct CachedShadowMap;
struct CameraCullingOutput;
struct GBufferTargets;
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

// Every light into the lighting target, each restricted by the stencil to the deferred pixels it lights.
void RenderDeferredLights(DeferredRenderLoop& loop, DeferredLightItems& lights, const GBufferTargets& targets,
                          const Vector4f& shadowFade, Material& material, GlobalShaderState& global);
