#pragma once
#include <cstdint>

#include "Runtime/Camera/Shadows/ShadowCasterRecord.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

class RenderNodeQueue;
class RenderTexture;
class ShadowMapJobHeader;
struct RenderNode;
struct ShadowCullingData;

// What the one job that draws a shadow map owns: the map, its own pass state and caster records (whose
// split masks it rewrites per cube face), and the faces to draw.
struct ShadowMapJobHeaderScratch : GfxDeviceAsyncCommand::ArgScratch
{
    // A count of 1; the last to drop it gives it back to the scratches' free list. Null when memory runs
    // out.
    static ShadowMapJobHeaderScratch* Create();

    RenderTexture* texture = nullptr;
    bool dynamicBatching = false;
    GlobalShaderState passState{kMemRenderer};
    dynamic_array<ShadowCasterRecord> casterRecords{kMemRenderer};
    // The header's caster queue, which the light's command buffers prepared their nodes into.
    RenderNodeQueue* casterNodes = nullptr;
    int32_t firstFace = 0;
    int32_t lastFace = 5;

protected:
    friend class SharedObjectFreeList<ShadowMapJobHeaderScratch>;
    void LastReferenceDropped(MemLabel label) override;
};

struct ShadowDrawEntry
{
    uint64_t key;
    int32_t record;
    int32_t item;
};

// The order of a caster's draw: one-sided first, then by material state, mesh and sub-mesh, and front to
// back through the camera's shadow projection (a static batch by its sub-mesh order instead).
uint64_t ShadowDrawKey(const RenderNode& node, const ShadowDrawItem& item, const ShadowCullingData& camera);
// Fills entries with the draw items of the records whose split mask has the split's bit, in draw-key
// order.
void SortShadowDrawEntries(int32_t split, const ShadowMapJobHeader& header,
                           const dynamic_array<ShadowCasterRecord>& records, dynamic_array<ShadowDrawEntry>& entries);

// The shadow map of a header whose setup job was scheduled: a temporary texture named "Shadowmap",
// drawn by the device's asynchronous command once the setup is done. Null when no texture can be made.
// Main thread.
RenderTexture* RenderShadowMap(ShadowMapJobHeader& header, GlobalShaderState& passState);
void RenderShadowMapJob(GfxDeviceAsyncCommand::ArgScratch* scratch, const GfxDeviceAsyncCommand::Arg* header);
