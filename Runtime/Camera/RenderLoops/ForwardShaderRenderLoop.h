#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/ForwardShadows.h"
#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Camera/Shadows/ShadowProjection.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"
#include "Runtime/Shaders/GlobalShaderState.h"

class RenderLoopContext;
struct CameraCullingOutput;
class RenderNodeQueue;
class SharedLightmapSettingsData;
class ShaderPass;
struct ForwardLightsBlock;

enum class ForwardPassKind
{
    kOpaque,
    kTransparent,
    // The opaque objects a deferred loop left over: drawn over its image without clearing it.
    kDeferredLeftovers,
};

// One usable pass of one object.
struct ForwardPassEntry
{
    enum Bits : uint32_t
    {
        kPassIndexMask = 0xFF,
        kLightModeShift = 8,
        kLightModeMask = 0xFF << kLightModeShift,
        kFirstPass = 1u << 24,
        kMultiPass = 1u << 25,
        kGrabInOrder = 1u << 26,
        kLightmappedOrProbeLit = 1u << 27,
    };
    ShaderPass* pass;
    int32_t objectIndex;
    uint32_t flags;

    int32_t LightMode() const { return int32_t((flags & kLightModeMask) >> kLightModeShift); }
};

// The data of one forward run, shared read-only by its draw chunks and released in command order.
class ForwardShaderRenderLoop : public GfxDeviceAsyncCommand::Arg
{
public:
    enum Flags : uint8_t
    {
        kShadowsToRender = 1 << 0,
        kDynamicBatching = 1 << 1,
        kAlwaysSet = 1 << 2,
        kSoftShadows = 1 << 3,
        // A grab pass needs the objects drawn in order, in one chunk.
        kGrabInOrder = 1 << 4,
    };

    // A count of 1; the last to drop it gives it back to the loops' free list, emptied. Null when memory
    // runs out.
    static ForwardShaderRenderLoop* Create(RenderLoopContext& context);

    const ForwardLightsBlock& GetLightsBlock(int32_t objectIndex) const;

    RenderLoopContext* context = nullptr;
    // The lightmap settings' textures as the run found them, with a reference of the run's own; null
    // without lightmap settings.
    SharedLightmapSettingsData* lightmapData = nullptr;
    // The main shadow light when it gets a map, else null.
    const VisibleLight* mainLight = nullptr;
    // The render settings' spot cookie and the built-in attenuation texture: what spot and point lights
    // without a cookie of their own bind.
    ShaderTextureInfo spotCookie;
    ShaderTextureInfo attenuation;
    dynamic_array<RenderObjectRecord> objects{kMemRenderer};
    // Per object, where its lights block starts in the block buffer.
    dynamic_array<int32_t> blockOffsets{kMemRenderer};
    dynamic_array<uint8_t> blocks{kMemRenderer};
    dynamic_array<ForwardPassEntry> entries{kMemRenderer};
    // The sort job's keys and copies of the entries.
    dynamic_array<uint64_t> sortScratch{kMemRenderer};
    // Per object, whether it receives shadows and lies within the shadow range.
    dynamic_array<uint8_t> shadowReceivers{kMemRenderer};
    ForwardShadowLight mainShadowLight;
    // Never grows once the shadow jobs are prepared: they read the entries' receiver bounds.
    dynamic_array<ForwardShadowLight> otherShadowLights{kMemRenderer};
    // The shadow distance and the distance the fade ends at.
    float shadowFade[2] = {};
    ShadowProjection shadowProjection = kShadowProjectionCloseFit;
    // The tier collects directional shadows on screen.
    bool screenSpaceShadows = false;
    uint8_t flags = kAlwaysSet;
    bool distanceSort = false;

protected:
    ForwardShaderRenderLoop() = default;
    ~ForwardShaderRenderLoop() override = default;
    void LastReferenceDropped(MemLabel label) override;

private:
    friend class SharedObjectFreeList<ForwardShaderRenderLoop>;
};

// One draw chunk: its own copy of the pass state and a range of the sorted entries.
class ForwardShaderRenderLoopScratch : public GfxDeviceAsyncCommand::ArgScratch
{
public:
    // Holding a reference on the context; the last to drop it gives it back to the scratches' free list.
    // Null when memory runs out.
    static ForwardShaderRenderLoopScratch* Create(RenderLoopContext& context, const GlobalShaderState& passState);
    // Drops the context's reference.
    void AfterJobRan() override;

    GlobalShaderState passState{kMemRenderer};
    RenderLoopContext* context = nullptr;
    uint32_t first = 0;
    uint32_t end = 0;
    // The next projector node to consider, and the render queue the chunk starts in. Projector nodes run
    // between entries at their queue; the last chunk runs those left below the end queue.
    uint32_t callbackIndex = 0;
    int32_t currentQueue = 0;
    int32_t startQueue = 0;
    int32_t endQueue = 0;
    bool lastChunk = false;

protected:
    ForwardShaderRenderLoopScratch() = default;
    ~ForwardShaderRenderLoopScratch() override = default;
    void LastReferenceDropped(MemLabel label) override;

private:
    friend class SharedObjectFreeList<ForwardShaderRenderLoopScratch>;
};

// Draws the objects pass by pass through the forward loop: the opaque run renders its shadow maps, then
// clears the camera's target. Main thread; the draws go through the device's asynchronous commands.
void RunForwardPass(RenderLoopContext& context, CameraCullingOutput& output,
                    const dynamic_array<RenderObjectRecord>& objects, ForwardPassKind kind, bool vertexLit);

// The passes a forward object draws with, by light mode (ShaderLightMode) and the pass's flags.
bool IsForwardPassUsable(bool softVegetation, uint32_t passFlags, int32_t lightMode, bool lightmapped,
                         bool rgbmLightmaps, bool vertexLit, bool hasAdditiveLights);

struct ForwardChunkRange
{
    uint32_t first;
    uint32_t end;
    bool operator==(const ForwardChunkRange&) const = default;
};
// Consecutive ranges of at least 128 entries for the chunk count asked, at least one even without entries.
dynamic_array<ForwardChunkRange> ComputeForwardChunks(uint32_t entryCount, int32_t chunkCount);
// The same into ranges, which a loop keeps from frame to frame.
void ComputeForwardChunks(uint32_t entryCount, int32_t chunkCount, dynamic_array<ForwardChunkRange>& ranges);

// What the draw orders read of a run: its objects, their nodes, and whether opaque objects go front to
// back.
struct ForwardSortInputs
{
    const RenderObjectRecord* objects;
    const RenderNodeQueue* nodes;
    bool distanceSort;
};
// The draw orders; both end in the object index, so the order never depends on the sort algorithm.
bool ForwardOpaqueLess(const ForwardSortInputs& inputs, const ForwardPassEntry& a, const ForwardPassEntry& b);
bool ForwardTransparentLess(const ForwardSortInputs& inputs, const ForwardPassEntry& a, const ForwardPassEntry& b);
// Sorts the entries into the opaque or the transparent order, keys first (DrawOrderKeys.h), in the
// scratch's memory.
void SortForwardEntries(ForwardPassEntry* entries, size_t count, const ForwardSortInputs& inputs, bool opaque,
                        dynamic_array<uint64_t>& scratch);
