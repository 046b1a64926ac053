#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

#include "Runtime/Core/Containers/DynamicArray.h"

class GpuProgramParameters;

enum InstancedPropertyKind : int32_t
{
    // Used by the pass outside instancing buffers: a renderer overriding it cannot be instanced.
    kInstancedNotInstanced = 0,
    kInstancedFloat = 1,
    kInstancedVector = 2,
    kInstancedMatrix = 3,
};

struct InstancedProperty
{
    int32_t name;
    InstancedPropertyKind kind;
};

// What the instancing buffers of one pass hold, derived from its programs; one per batching context.
struct InstancingPropertySet
{
    uint32_t maxInstances = 0; // 0: the pass has no instancing buffer
    bool hasObjectToWorld = false;
    bool hasWorldToObject = false;
    bool hasLODFade = false;
    const ShaderPropertySheet* materialSheet = nullptr;         // set by the caller after collection
    dynamic_array<InstancedProperty> properties{kMemTempAlloc}; // sorted by name, one per name
    int32_t propertyCount = 0;
    int32_t bytesPerInstance = 0;
};

// The well-known per-instance names.
struct InstancingNames
{
    int32_t drawCallInfo;
    int32_t objectToWorldArray;
    int32_t worldToObjectArray;
    int32_t baseInstanceId;
    int32_t lodFadeArray;
};
const InstancingNames& GetInstancingNames();

// programs: the pass's six per-stage parameter records, null for a stage without a program.
void CollectInstancingProperties(InstancingPropertySet& set,
                                 const GpuProgramParameters* const programs[kShaderStageCount]);
void ResetInstancingProperties(InstancingPropertySet& set);
// True when the renderer's own sheet can be folded into the per-instance arrays (an empty or null sheet can).
bool IsInstancingCompatible(const InstancingPropertySet& set, const ShaderPropertySheet* rendererSheet);
// A per-instance sheet for n instances, reference count 1 (label "Shader"); the caller drops its reference.
ShaderPropertySheet* CreateInstanceSheet(const InstancingPropertySet& set, uint32_t n);
// Writes elements first..first+n-1 of every array of the sheet from the nodes of n batch entries.
void FillInstanceData(const InstancingPropertySet& set, ShaderPropertySheet& sheet, uint32_t first,
                      const BatchEntry* entries, uint32_t n, const RenderNode* nodes);

// Whether the device draws instanced; the render loops enable instancing only when it is set. Copied from
// the capabilities once they are final (the module registers UpdateInstancingSupport for that).
bool InstancingSupported();
void UpdateInstancingSupport();

// LOD fades are quantised to sixteenths; a non-positive fade is negated.
float QuantizeLODFade(float fade);
