#include "Runtime/Camera/RenderLoops/ForwardDrawJob.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/Lighting/LightShaderSetup.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardDrawKey.h"
#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardShadows.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace forwarddrawjobdetail
{
ForwardDrawKey KeyOf(const ForwardShaderRenderLoop& loop, const ForwardPassEntry& entry,
                     const RenderObjectRecord& record, const RenderNode& node)
{
    const bool inShadowRange = (loop.flags & ForwardShaderRenderLoop::kShadowsToRender) != 0 &&
                               loop.shadowReceivers[size_t(entry.objectIndex)] != 0;
    ForwardDrawKey key;
    key.material = node.materials[record.materialIndex].sharedData;
    key.shader = record.shader;
    key.pass = entry.pass;
    key.word = (uint32_t(record.subShader) & ForwardDrawKey::kSubShaderMask) |
               ((node.transformType & RenderNode::kFlipsCulling) != 0 ? ForwardDrawKey::kMirrored : 0u) |
               (node.lodFade != 0.0f ? ForwardDrawKey::kLODFading : 0u) |
               (node.lodFade < 0.0f ? ForwardDrawKey::kLODFadeNegative : 0u) |
               (inShadowRange ? ForwardDrawKey::kInShadowRange : 0u);
    key.lightmapPair = uint32_t(node.lightmapIndex) | (uint32_t(node.dynamicLightmapIndex) << 16);
    return key;
}

// Both bits: a percentage fade; only the first: a cross-fade.
int LODFadeMode(uint32_t word)
{
    if ((word & ForwardDrawKey::kLODFading) == 0)
        return 0;
    return (word & ForwardDrawKey::kLODFadeNegative) != 0 ? -1 : 1;
}

// The scissor as the chunk found it; additive lights restore it after their draws.
struct ScissorScope
{
    explicit ScissorScope(GfxDevice& d) : device(d), enabled(d.IsScissorEnabled()), rect(d.GetScissorRect()) {}
    ~ScissorScope() { RestoreScissorRect(enabled, rect, device); }
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

    GfxDevice& device;
    bool enabled;
    RectInt rect;
};

// Whether a shadow light's keywords are set on the chunk's pass state.
struct ShadowState
{
    bool applied = false;

    void Apply(const ForwardShaderRenderLoop& loop, const ForwardShadowLight& light, bool directional,
               BuiltinShaderParamValues& builtins, GlobalShaderState& passState)
    {
        ApplyForwardShadowLight(loop, light, directional, builtins, passState);
        applied = true;
    }
    void Clear(GlobalShaderState& passState)
    {
        if (applied)
            ClearShadowKeywords(passState.keywords);
        applied = false;
    }
};

bool IsDirectional(const VisibleLight& light)
{
    return light.lightType == kLightDirectional;
}

// The shadow light of a light that casts shadows and has a map; null otherwise.
const ForwardShadowLight* ShadowWithMap(const ForwardShaderRenderLoop& loop, const VisibleLight* light)
{
    if (light == nullptr || light->light->m_Shadows.m_Type == 0)
        return nullptr;
    const ForwardShadowLight* shadow = FindForwardShadowLight(loop, light);
    return shadow != nullptr && shadow->shadowMap.textureId != 0 ? shadow : nullptr;
}

bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    if (&a == &b)
        return true;
    if (a.mainLight != b.mainLight || a.additiveCount != b.additiveCount || a.vertexCount != b.vertexCount ||
        a.additiveFade != b.additiveFade || a.vertexFade != b.vertexFade ||
        a.mainLightOcclusion != b.mainLightOcclusion || std::memcmp(a.sh.sh, b.sh.sh, sizeof(a.sh.sh)) != 0)
        return false;
    return std::equal(a.GetLights(), a.GetLights() + a.additiveCount + a.vertexCount, b.GetLights());
}

// One FORWARDADD entry: the pass once per additive light of the object, each light on its own.
void DrawAdditiveLights(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch,
                        DrawBatcher& batcher, const ScissorScope& scissor, ShadowState& shadows,
                        const ForwardLightsBlock& block, const ForwardDrawKey& key, const RenderObjectRecord& record,
                        ShaderPass& pass)
{
    const RectInt& v = loop.context->viewport;
    const Rectf viewport(float(v.x), float(v.y), float(v.width), float(v.height));
    const VisibleLight* const* lights = block.GetLights();
    for (int32_t j = 0; j < block.additiveCount; ++j)
    {
        const VisibleLight& light = *lights[j];
        const float fade = j == block.additiveCount - 1 ? block.additiveFade : 1.0f;
        SetupForwardAddLight(*light.light, *batcher.binding.builtins, scratch.passState, light.cookieBinding,
                             loop.spotCookie, loop.attenuation, fade);
        const bool local = light.lightType != kLightDirectional;
        if (local)
            SetLightScissorRect(light.screenRects[0], viewport, false, scissor.device);
        const ForwardShadowLight* shadow =
            (key.word & ForwardDrawKey::kInShadowRange) != 0 ? ShadowWithMap(loop, &light) : nullptr;
        if (shadow != nullptr)
            shadows.Apply(loop, *shadow, !local, *batcher.binding.builtins, scratch.passState);
        else
            shadows.Clear(scratch.passState);
        DrawRenderNodePass(batcher, scratch.passState, *key.material, record.shader, pass, uint32_t(record.nodeIndex),
                           record.subMesh, false);
        if (local)
            RestoreScissorRect(scissor.enabled, scissor.rect, scissor.device);
    }
}

// The lights of a pass that starts a batch, by its light mode.
void SetupPassLights(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch, DrawBatcher& batcher,
                     ShadowState& shadows, const ForwardLightsBlock& block, const ForwardDrawKey& key,
                     int32_t lightMode)
{
    BuiltinShaderParamValues& builtins = *batcher.binding.builtins;
    switch (lightMode)
    {
    case kLightModeForwardBase:
        SetupForwardBaseLights(block, builtins, scratch.passState, loop.spotCookie, loop.attenuation);
        // An object that takes no shadows must not keep the keywords an earlier receiver left.
        if ((key.word & ForwardDrawKey::kInShadowRange) == 0)
            shadows.Clear(scratch.passState);
        else if (loop.mainLight != nullptr && loop.mainLight == block.mainLight &&
                 loop.mainShadowLight.shadowMap.textureId != 0)
            shadows.Apply(loop, loop.mainShadowLight, true, builtins, scratch.passState);
        else if (const ForwardShadowLight* shadow = ShadowWithMap(loop, block.mainLight))
            shadows.Apply(loop, *shadow, IsDirectional(*block.mainLight), builtins, scratch.passState);
        else
            shadows.Clear(scratch.passState);
        break;
    case kLightModeVertex:
    case kLightModeVertexLM:
    case kLightModeVertexLMRGBM:
        // Vertex lights are given in view space, against an identity world.
        scratch.device->RecordWorldMatrix(Matrix4x4f::identity);
        SetupVertexLitPassLights(block.vertexCount, block.GetLights(), builtins, scratch.passState);
        break;
    case kLightModeAlways:
        SetupVertexLights(0, nullptr, builtins, scratch.passState);
        break;
    default:
        break;
    }
}
// Runs the projector nodes from the chunk's next one while their queue passes the test, each with a clean
// draw state of its own.
template <class QueueTest>
void RunProjectorNodes(ForwardShaderRenderLoopScratch& scratch, const RenderNodeQueue& nodes, QueueTest admits)
{
    for (; scratch.callbackIndex < nodes.GetNodeCount(); ++scratch.callbackIndex)
    {
        const RenderNode& node = nodes.GetNode(scratch.callbackIndex);
        if (!admits(int32_t(node.layer)))
            break;
        if (node.nodeKind != RenderNode::kProjectorNode || node.renderCallback == nullptr)
            continue;
        scratch.passState.keywords.Reset(kKeywordInstancingOn);
        node.renderCallback(nodes.GetNodes(), scratch.callbackIndex, &scratch.passState, 0);
    }
}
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
    const ReflectionProbeFrameData& reflections = loop.context->scene->reflectionProbeData;
    const ReflectionProbeBinding defaultProbes = ReflectionProbeBindingOf(reflections.defaultBlend);
    ReflectionProbeBinding probes;
    BeginReflectionProbeTracking(probes, batcher.binding);
    // Only base passes see the objects' spherical harmonics.
    const SphericalHarmonicsL2 noLight{};

    fdj::ShadowState shadows;
    ForwardDrawKey current;
    const ForwardLightsBlock* currentLights = nullptr;
    int32_t previousLightMode = -1;
    // Those below the chunk's queue ran in an earlier chunk or run.
    while (scratch.callbackIndex < nodes.GetNodeCount() &&
           int32_t(nodes.GetNode(scratch.callbackIndex).layer) < scratch.currentQueue)
        ++scratch.callbackIndex;
    for (uint32_t i = scratch.first; i < scratch.end; ++i)
    {
        const ForwardPassEntry& entry = loop.entries[i];
        const RenderObjectRecord& record = loop.objects[entry.objectIndex];
        if (record.renderQueue > scratch.currentQueue)
        {
            batcher.Flush();
            fdj::RunProjectorNodes(scratch, nodes, [&](int32_t queue) { return queue <= record.renderQueue; });
            scratch.currentQueue = record.renderQueue;
            // The next entry starts a batch of its own, whatever the projectors left bound.
            currentLights = nullptr;
            current = ForwardDrawKey();
        }
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const ForwardLightsBlock& lights = loop.GetLightsBlock(entry.objectIndex);
        const int32_t lightMode = entry.LightMode();
        const ForwardDrawKey key = fdj::KeyOf(loop, entry, record, node);
        uint32_t joinFlags = node.batchFlags;
        if ((entry.flags & ForwardPassEntry::kLightmappedOrProbeLit) != 0)
            joinFlags &= ~uint32_t(RenderNode::kMayDrawInstanced);
        const bool newBatch = lightMode == kLightModeForwardAdd || previousLightMode == kLightModeForwardAdd ||
                              currentLights == nullptr || RecordKeyDiffers(key, current) ||
                              !fdj::SameLights(lights, *currentLights) || !CanJoinBatch(batcher, node, joinFlags);
        previousLightMode = lightMode;
        if (newBatch)
        {
            batcher.Flush();
            current = key;
            currentLights = &lights;
            SetLODFadeKeywords(scratch.passState.keywords, fdj::LODFadeMode(key.word));
            SetWorldTransformSign(*batcher.binding.builtins, (key.word & ForwardDrawKey::kMirrored) != 0);
        }
        lightmapST.Update(node);
        lodFade.Update(node.lodFade);
        sh.Update(lightMode == kLightModeForwardBase ? lights.sh : noLight);
        ReflectionProbeBinding nodeProbes;
        SetupNodeReflectionProbes(reflections, node, defaultProbes, nodeProbes);
        if (!SameReflectionProbes(nodeProbes, probes))
        {
            probes = nodeProbes;
            SetNodeReflectionProbes(batcher, probes);
        }
        if (lightMode == kLightModeForwardAdd)
        {
            fdj::DrawAdditiveLights(loop, scratch, batcher, scissor, shadows, lights, key, record, *entry.pass);
            continue;
        }
        if (newBatch)
        {
            fdj::SetupPassLights(loop, scratch, batcher, shadows, lights, key, lightMode);
            SetupNodeLightmaps(loop.lightmapData, node.lightmapIndex, node.dynamicLightmapIndex,
                               scratch.passState.keywords, *batcher.binding.builtins);
            batcher.ApplyPass(scratch.passState, *key.material, record.shader, *entry.pass, node.batchFlags,
                              !dynamicBatching, nullptr);
        }
        batcher.AddNode(BatchEntry{uint32_t(record.nodeIndex), record.subMesh});
    }
    batcher.Flush();
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
    shadows.Clear(scratch.passState);
    if (scratch.lastChunk)
        fdj::RunProjectorNodes(scratch, nodes, [&](int32_t queue) { return queue < scratch.endQueue; });
}
