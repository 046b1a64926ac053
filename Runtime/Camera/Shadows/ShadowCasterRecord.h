#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"

class Shader;
class ShaderPass;
class SharedMaterialData;

// One material slot of a shadow caster that its shader can draw into a shadow map.
struct ShadowDrawItem
{
    int32_t subMeshIndex = 0;
    int32_t passIndex = 0;
    // The camera's replacement shader when it renders with one, else the material's.
    Shader* shader = nullptr;
    SharedMaterialData* material = nullptr;
    // The shadow-caster pass the index names: the sub-shader's own, or the shader's fallback pass.
    ShaderPass* pass = nullptr;
};

// One render node of a light's caster node queue with at least one shadow draw item.
struct ShadowCasterRecord
{
    // The node's world bounds, in the caster node queue.
    const AABB* bounds = nullptr;
    int32_t nodeIndex = 0;
    // Bit s: the caster is drawn into split s.
    uint32_t splitMask = 1;
    // The caster's draw items, end exclusive.
    int64_t firstDrawItem = 0;
    int64_t endDrawItem = 0;
};
