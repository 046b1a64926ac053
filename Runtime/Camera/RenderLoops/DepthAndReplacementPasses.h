#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class GlobalShaderState;
class Shader;
class SharedRendererScene;
struct RenderNode;

// The scene's objects drawn once more with other passes: the depth pass draws every opaque object with
// its shadow-caster pass, the replacement pass draws each object with the sub-shader of a replacement
// shader that its own shader's tag value picks. Entries are sorted on a worker and drawn in chunks
// through the device's asynchronous command. Main thread.

// A replacement shader and the tag that picks its sub-shaders; without a shader every material draws
// with its own.
struct ReplacementShaderRecord
{
    Shader* shader = nullptr;
    int32_t tag = -1;
};

struct DepthEntry
{
    uint64_t key;
    int32_t nodeIndex;
    int32_t subShader;
    // The replacement shader when one is given, else the material's.
    Shader* shader;
    int32_t materialIndex;
};

struct ReplacementEntry
{
    uint64_t key;
    int32_t nodeIndex;
    int32_t subShader;
    Shader* shader;
    int32_t materialIndex;
    float lodFade;
    uint32_t sortingKey;
    int16_t canvasOrder;
};

// The order key: sub-shader, static batch, the coarse distance (view-space z, negative in front of the
// camera), the material key, the first batched sub-mesh and the mesh.
uint64_t DepthEntryKey(int32_t subShader, const RenderNode& node, float distance, int32_t materialKey);
bool DepthEntryLess(const DepthEntry& a, const DepthEntry& b);
bool ReplacementEntryLess(const ReplacementEntry& a, const ReplacementEntry& b);

// At most one chunk per worker and per 256 entries, all of equal size but the last, in place of the
// chunks' contents.
void ComputeDepthPassChunks(uint32_t entryCount, int32_t workerCount, dynamic_array<ForwardChunkRange>& chunks);

// "" is no tag: every object takes the replacement shader's first sub-shader.
int32_t ReplacementTagFromName(const char* tagName);

void RenderDepthPassFromQueue(SharedRendererScene& scene, const ReplacementShaderRecord& replacement, bool noBatching,
                              GlobalShaderState& passState);
void RenderDepthPassFromList(const dynamic_array<RenderObjectRecord>& list, SharedRendererScene& scene,
                             const ReplacementShaderRecord& replacement, bool noBatching, GlobalShaderState& passState);
void RenderReplacementPassFromQueue(SharedRendererScene& scene, Shader& replacement, const char* tagName,
                                    GlobalShaderState& passState);
void RenderReplacementPassFromList(const dynamic_array<RenderObjectRecord>& list, SharedRendererScene& scene,
                                   Shader& replacement, const char* tagName, GlobalShaderState& passState);
