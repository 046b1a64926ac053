#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/InstancingProperties.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"

class GfxDevice;

// Draws a run of batch entries that share material and pass, in chunks of at most maxInstances instances:
// one per-instance sheet per chunk, however many meshes it mixes, and one instanced draw per run of one mesh
// and sub-mesh, told its first instance by "tessaly_BaseInstanceID". set.maxInstances must not be 0.
void DrawInstancedNodes(GfxDevice& device, const InstancingPropertySet& set, const RenderNode* nodes,
                        const BatchEntry* entries, uint32_t count, uint32_t channelMask);

// Draws one prepared sub-mesh once per matrix of the block's "tessaly_ObjectToWorldArray", in chunks of at
// most maxInstances; the block's other arrays give per-instance values, the material's value (or the default)
// stands in where the block holds fewer. A block without the matrices draws nothing.
void DrawMeshInstancedFromSheet(GfxDevice& device, const InstancingPropertySet& set, const ShaderPropertySheet& block,
                                const MeshDrawBuffers& meshDraw, const DrawBuffersRange& range, uint32_t channelMask);
