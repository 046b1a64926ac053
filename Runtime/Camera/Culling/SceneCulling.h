#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Graphics/Renderer/RendererSceneItem.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

struct CameraCullingParameters;

// The per-renderer tests of culling jobs. They only read, so jobs run them on disjoint ranges. The list
// forms keep the indices that pass, compacted to the front in their order, and store the new count.

// On a culled layer, with a renderer, not being removed, and in an active LOD level when in a LOD group.
bool IsEntryCullable(const RendererSceneItem& entry, const CameraCullingParameters& parameters);
bool IsWithinLayerCullDistance(const RendererSceneItem& entry, const AABB& bounds,
                               const CameraCullingParameters& parameters);

// Writes the indices of the cullable entries of [first, end) to out and returns how many.
size_t CullEntryRange(const RendererSceneItem* entries, size_t first, size_t end,
                      const CameraCullingParameters& parameters, int32_t* out);
// Writes the indices of the boxes of [first, end) inside the culling planes to out and returns how many.
size_t CullRangeByFrustum(const AABB* bounds, size_t first, size_t end, const CameraCullingParameters& parameters,
                          int32_t* out);
void CullByFrustum(VisibleIndexList& list, const AABB* bounds, const CameraCullingParameters& parameters);
void CullByLayerDistance(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                         const CameraCullingParameters& parameters);
void CullByCullableAndDistance(VisibleIndexList& list, const RendererSceneItem* entries, const AABB* bounds,
                               const CameraCullingParameters& parameters);
