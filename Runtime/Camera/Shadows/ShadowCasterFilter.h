#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Graphics/Renderer/RendererSceneItem.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

struct ShadowCullingData;

// Which renderers may cast a light's shadows. Read by culling jobs.
struct ShadowCasterFilter
{
    const ShadowCullingData* shadowCullData = nullptr;
    // The light is baked and the scene lightmapped: lightmapped renderers already hold its shadows.
    bool excludeLightmapped = false;
    uint32_t casterLayerMask = 0;
};

// A spot light's volume: its view and projection, and the six planes of their product.
struct SpotCasterVolume
{
    Matrix4x4f view;
    Matrix4x4f projection;
    Plane planes[6];
};

// The caster tests of culling jobs; they only read. The list forms keep the indices that pass, compacted
// to the front in their order, and store the new count.

// Casts shadows, is not lightmapped when those are excluded, is on a caster layer and within the
// layer's shadow cull distance.
bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const RendererSceneItem& entry, const AABB& bounds);
// Within the stable-fit sphere when there is one, else not behind the shadow distance's far plane.
bool IsWithinShadowRange(const ShadowCullingData& shadowCullData, const AABB& box);

void CullShadowCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                       const ShadowCasterFilter& filter);
void CullPointLightCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                           const ShadowCasterFilter& filter, const Vector3f& lightPosition, float range);
// The renderer's local box is tested too, against the volume seen from the renderer's own space, which
// is tighter than its world box for rotated renderers.
void CullSpotLightCasters(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                          const ShadowCasterFilter& filter, const SpotCasterVolume& volume);
