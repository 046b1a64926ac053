#pragma once
#include <cstdint>

#include "Runtime/Camera/Shadows/ShadowProjection.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/InstancingProperties.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

class GfxDevice;
class GlobalShaderState;
class GpuProgramParameters;
class PreparedGrabSet;
class RenderNodeQueue;
class Shader;
class ShaderPass;
class SharedMaterialData;
struct BuiltinShaderParamValues;
struct ShadowCullingData;

// How a shader lets its nodes be batched (its DisableBatching value).
enum ShaderBatchingMode : uint8_t
{
    kShaderBatchingAllowed = 0,
    kShaderBatchingNever = 1,
    kShaderBatchingNotWhileLODFading = 2,
};

// The device's built-in values and the device itself: what every writer of per-draw constants needs, a
// batcher or a one-off draw alike.
struct DeviceBinding
{
    BuiltinShaderParamValues* builtins = nullptr;
    GfxDevice* device = nullptr;

    // Bound to the main-thread device.
    static DeviceBinding Current();
};

// The sheet and the entries a batcher fills, kept by its thread for the next batcher there. Outside the
// batcher: a class nested in it is not default-constructible before the batcher is complete, and clang
// asks that of the lease's member while it reads the batcher.
struct DrawBatcherBuffers
{
    ShaderPropertySheet sheet{kMemRenderer};
    dynamic_array<BatchEntry> entries{kMemRenderer};
};

// Collects consecutive render nodes that the same node callbacks can draw together and draws each group
// with one callback call. Lives for one loop job or one shadow split on one thread; several batchers may
// read the same node queue in parallel. Use: per draw item, when the pass changes Flush and ApplyPass;
// when CanJoinBatch refuses the node Flush; AddNode; at the end Flush.
class DrawBatcher
{
public:
    // Bits of passBits.
    enum PassBits : uint8_t
    {
        kPassMayBatch = 1 << 0,
        kPassDynamicBatchingOff = 1 << 1,
        kPassBatchingModeShift = 2,
        kPassBatchingModeMask = 0x3 << kPassBatchingModeShift,
    };
    // Bits of instancingBits.
    enum InstancingBits : uint8_t
    {
        kInstancingPassAllowed = 1 << 0,
        kInstancingGroupWants = 1 << 1,
        kInstancingPropertiesFit = 1 << 2,
        kInstancingInitialBits = kInstancingGroupWants | kInstancingPropertiesFit,
    };

    // context is the caller's and only kept for it. instancingRequested has effect only on a device that
    // draws instanced.
    DrawBatcher(void* context, const RenderNodeQueue& nodes, bool dynamicBatching, bool instancingRequested);
    ~DrawBatcher() = default;
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // Applies the material's pass for nodes of nodeBatchFlags: sets or clears INSTANCING_ON in the pass
    // state, and takes the pass's instancing layout when it draws instanced. Callers flush first.
    void ApplyPass(GlobalShaderState& passState, const SharedMaterialData& material, Shader* shader, ShaderPass& pass,
                   uint32_t nodeBatchFlags, bool dynamicBatchingOff, PreparedGrabSet* preparedGrabs);
    void AddNode(const BatchEntry& entry);
    void Flush();
    // Sends the per-draw values collected in the sheet, if any, and empties it keeping its buffers.
    void ApplySheetValues();
    // Draws entries of the queue as one group: alone through the node's callback, else through its batch
    // callback.
    void RenderGroup(const BatchEntry* groupEntries, uint32_t count);

    // Forgets the group key, the pass and the instancing layout, so that the next node starts afresh.
    void ClearPassState();
    bool HasPendingEntries() const { return !entries.empty(); }
    ShaderBatchingMode GetBatchingMode() const
    {
        return ShaderBatchingMode((passBits & kPassBatchingModeMask) >> kPassBatchingModeShift);
    }
    bool IsInstancing() const { return instancingBuffer.maxInstances != 0; }

private:
    ThreadScratchLease<DrawBatcherBuffers> m_Buffers;

public:
    DeviceBinding binding;
    // Per-draw values the loop and the constant trackers collect; sent before the next node is added.
    ShaderPropertySheet& sheet;
    dynamic_array<BatchEntry>& entries;
    bool dynamicBatching = false;
    bool instancingAllowed = false;
    void* context = nullptr;
    const RenderNodeQueue* nodes = nullptr;
    RenderNodeCallback groupRenderCallback = nullptr;
    RenderNodeBatchCallback groupBatchCallback = nullptr;
    uint32_t groupBatchFlags = 0;
    // The applied pass (its vertex program), null when none.
    const void* pass = nullptr;
    uint8_t passBits = 0;
    uint32_t groupPropertiesHash = 0;
    const GpuProgramParameters* instancingLayout[kShaderStageCount] = {};
    // maxInstances 0 while the pass does not draw instanced.
    InstancingPropertySet instancingBuffer;
    uint32_t lastValueHash = 0;
    uint8_t instancingBits = kInstancingInitialBits;
};

// Whether the node may join the batcher's pending group. flags are the node's batchFlags, possibly with
// kMayDrawInstanced cleared by the caller. May remember the node's property layout for the next test.
bool CanJoinBatch(DrawBatcher& batcher, const RenderNode& node, uint32_t flags);

// Loads the node's world matrix, flipping culling for a mirrored transform.
void SetNodeWorldMatrix(GfxDevice& device, const RenderNode& node);

// tessaly_Lightmap_HDR and tessaly_DynamicLightmap_HDR, the lightmaps' decode values, for the following
// draws.
void SetLightmapDecodeValues(const Vector4f& decode, const Vector4f& dynamicDecode, GlobalShaderState& passState);

// Whether the node takes its lighting from light probes: only when it is not lightmapped, and either it
// blends probes and probe interpolation is available, or it carries explicit probe data and such data
// are available.
bool NodeUsesLightProbes(const RenderNode& node, bool interpolationAvailable, bool explicitDataAvailable);

// The sub-shader of the replacement shader that draws the material in a replacement pass: the material
// shader's active one without a replacement shader, 0 without a replacement tag, else the first
// sub-shader of the replacement whose tag has the material's value (its override, else its shader's
// active sub-shader's); -1 when the material is not drawn by the replacement pass.
int32_t SelectReplacementSubShader(const Shader& materialShader, const Shader* replacement, int32_t replacementTag,
                                   const SharedMaterialData& material);

// Where the shadow fade is centred, and the distances ComputeShadowFadeValues takes.
struct ShadowFadeCenter
{
    // The centre, and 1 in w when the stable fit's sphere placed it, else 0.
    Vector4f centerAndType;
    float distance;
    float fittedDistance;
};

// The camera's position and shadow distance, or under the stable fit the sphere ahead of the camera that
// the culling found, whose radius shortens the fitted distance.
ShadowFadeCenter ComputeShadowFadeCenter(const Vector3f& cameraPosition, float shadowDistance,
                                         const ShadowCullingData& cullData, ShadowProjection projection);

// "_LightShadowData" for a light of shadow strength under a camera of that far plane: (1 - strength,
// far / distance, and the fade's scale and offset over the last fifth of the fitted distance).
Vector4f ComputeShadowFadeValues(float farClip, float shadowStrength, float shadowDistance, float fittedDistance);

// The current quality level's soft-vegetation setting; off without quality settings.
bool QualitySoftVegetation();
