#include "Runtime/Camera/RenderLoops/ForwardDrawJob.h"

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace forwarddrawjobdetail
{
// What consecutive entries must share to be drawn as one batch.
struct DrawKey
{
    const SharedMaterialData* material = nullptr;
    const Shader* shader = nullptr;
    const ShaderPass* pass = nullptr;
    uint32_t word = 0;
    uint32_t lightmapPair = 0;
    bool operator==(const DrawKey&) const = default;
};

enum DrawKeyBits : uint32_t
{
    kKeySubShaderMask = 0x7FFF,
    kKeyMirrored = 1u << 15,
    kKeyLODFading = 1u << 16,
    kKeyLODFadeNegative = 1u << 17,
};

DrawKey KeyOf(const ForwardPassEntry& entry, const RenderObjectRecord& record, const RenderNode& node)
{
    DrawKey key;
    key.material = node.materials[record.materialIndex].sharedData;
    key.shader = record.shader;
    key.pass = entry.pass;
    key.word = (uint32_t(record.subShader) & kKeySubShaderMask) |
               ((node.transformType & RenderNode::kFlipsCulling) != 0 ? kKeyMirrored : 0u) |
               (node.lodFade != 0.0f ? kKeyLODFading : 0u) | (node.lodFade < 0.0f ? kKeyLODFadeNegative : 0u);
    key.lightmapPair = uint32_t(node.lightmapIndex) | (uint32_t(node.dynamicLightmapIndex) << 16);
    return key;
}

// Both bits: a percentage fade; only the first: a cross-fade.
int LODFadeMode(uint32_t word)
{
    if ((word & kKeyLODFading) == 0)
        return 0;
    return (word & kKeyLODFadeNegative) != 0 ? -1 : 1;
}

// The scissor as the chunk found it.
class ScissorScope
{
public:
    explicit ScissorScope(GfxDevice& device)
        : m_Device(device), m_Enabled(device.IsScissorEnabled()), m_Rect(device.GetScissorRect())
    {
    }
    ~ScissorScope()
    {
        if (m_Enabled)
            m_Device.SetScissorRect(m_Rect);
        else
            m_Device.DisableScissor();
    }
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Enabled;
    RectInt m_Rect;
};
} // namespace forwarddrawjobdetail

namespace fdj = forwarddrawjobdetail;

void ForwardDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<ForwardShaderRenderLoopScratch*>(argScratch);
    const auto& loop = *static_cast<const ForwardShaderRenderLoop*>(argument);
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    GfxDevice& device = *scratch.device;
    fdj::ScissorScope scissor(device);

    const bool dynamicBatching = (loop.flags & ForwardShaderRenderLoop::kDynamicBatching) != 0;
    DrawBatcher batcher(&scratch, nodes, dynamicBatching, true);
    LightmapSTTracker lightmapST;
    lightmapST.Begin(batcher);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);
    SHConstantsTracker sh;
    sh.Begin(batcher);
    ReflectionProbeBinding probes;
    BeginReflectionProbeTracking(probes, batcher.binding);
    // No lights reach the objects yet: every object's spherical harmonics are the zero set.
    const SphericalHarmonicsL2 noLight{};

    fdj::DrawKey current;
    bool hasCurrent = false;
    int32_t previousLightMode = -1;
    for (uint32_t i = scratch.first; i < scratch.end; ++i)
    {
        const ForwardPassEntry& entry = loop.entries[i];
        const RenderObjectRecord& record = loop.objects[entry.objectIndex];
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const int32_t lightMode = entry.LightMode();
        const fdj::DrawKey key = fdj::KeyOf(entry, record, node);
        uint32_t joinFlags = node.batchFlags;
        if ((entry.flags & ForwardPassEntry::kLightmappedOrProbeLit) != 0)
            joinFlags &= ~uint32_t(RenderNode::kMayDrawInstanced);
        const bool newBatch = lightMode == kLightModeForwardAdd || previousLightMode == kLightModeForwardAdd ||
                              !hasCurrent || !(key == current) || !CanJoinBatch(batcher, node, joinFlags);
        previousLightMode = lightMode;
        if (newBatch)
        {
            batcher.Flush();
            current = key;
            hasCurrent = true;
            SetLODFadeKeywords(scratch.passState.keywords, fdj::LODFadeMode(key.word));
            SetWorldTransformSign(*batcher.binding.builtins, (key.word & fdj::kKeyMirrored) != 0);
        }
        lightmapST.Update(node);
        lodFade.Update(node.lodFade);
        sh.Update(noLight);
        // Additive passes draw once per additive light; no light reaches the objects yet.
        if (lightMode == kLightModeForwardAdd)
            continue;
        if (newBatch)
            batcher.ApplyPass(scratch.passState, *key.material, record.shader, *entry.pass, node.batchFlags,
                              !dynamicBatching, nullptr);
        batcher.AddNode(BatchEntry{uint32_t(record.nodeIndex), record.subMesh});
    }
    batcher.Flush();
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
}
