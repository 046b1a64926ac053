#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/RenderNode.h"

class GfxDevice;
class SharedSpriteRenderData;

// What one geometry job of a sprite batch writes: up to 64 sprites, everything it reads copied in, so the
// job touches no renderer.
struct SpriteBatchJob
{
    static constexpr uint32_t kMaxSprites = 64;

    SharedSpriteRenderData* geometry[kMaxSprites];
    ColorRGBAf colors[kMaxSprites];
    uint32_t channelMasks[kMaxSprites];
    // Already mirrored by the flips.
    Matrix4x4f matrices[kMaxSprites];
    // Of the job's first vertex within the batch's chunk.
    uint32_t firstVertex;
    uint32_t spriteCount;
};

// One batch: one dynamic chunk filled by up to 128 jobs. The set comes first: the jobs receive it.
struct SpriteBatchBlock
{
    static constexpr uint32_t kMaxJobs = 128;
    // A batch ends before a sprite that would bring its indices to this while a job is open.
    static constexpr uint32_t kIndexLimit = 32000;
    // 16-bit indices reach this many vertices.
    static constexpr uint32_t kVertexLimit = 65536;

    DynamicGeometryJobSet set;
    DynamicGeometryJob jobs[kMaxJobs];
    SpriteBatchJob records[kMaxJobs];
    uint32_t jobCount;
    uint32_t vertexCount;
    uint32_t indexCount;
};

// Fills the block with the sprite nodes of entries[first..count) that fit one batch, passing over nodes
// without geometry; answers the entry the next batch starts at. The block's counts start from zero.
uint32_t FillSpriteBatch(SpriteBatchBlock& block, const RenderNode* nodes, const BatchEntry* entries, uint32_t first,
                         uint32_t count, uint32_t channelMask, uint32_t stride);

// The job function of a batch's jobs: writes the sprites of one job into the device's write positions.
void WriteSpriteBatchJob(void* set, unsigned jobIndex);

// The batch callback of sprite nodes: the nodes' vertices are written in world space by geometry jobs,
// each batch into one chunk drawn with the identity world matrix. pass is the applied pass's vertex
// program, whose channels choose the layout (without one nothing is drawn); sprites never draw instanced.
void DrawSpriteNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass);
// The same on a device, with the shader's channel record as DynamicVBO::DrawChunk reads it.
void DrawSpriteNodeBatch(GfxDevice& device, const RenderNode* nodes, const BatchEntry* entries, uint32_t count,
                         const uint32_t* shaderChannels);
