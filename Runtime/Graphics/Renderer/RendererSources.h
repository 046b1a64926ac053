#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"

struct RendererSceneItem;

// The sources of renderers a cull reads, in this order; the optional module's is always empty here.
enum RendererSourceKind
{
    kStaticSceneRenderers = 0,
    kDynamicSceneRenderers = 1,
    kSceneIntermediateRenderers = 2,
    kCameraIntermediateRenderers = 3,
    kModuleRenderers = 4,
    kRendererSourceCount = 5,
};

// One source's items and their bounds, parallel arrays of the count.
struct RendererSource
{
    const AABB* bounds = nullptr;
    const RendererSceneItem* items = nullptr;
    size_t count = 0;
};

// The indices of one source's items that a cull found visible.
struct VisibleIndexList
{
    int32_t* indices = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};
