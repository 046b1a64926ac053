#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredClassification.h"
#include "Runtime/Camera/RenderLoops/DeferredLightingPath.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace deferredlightingdrawsdetail
{
constexpr int32_t kFormatDefaultColor = 0;
constexpr int32_t kDepthBufferFormat = 2;
constexpr uint32_t kClearKindNothing = 4;
// SetActiveTargets flags: do not load colour; do not load depth.
constexpr uint32_t kNoColorLoad = 4;
constexpr uint32_t kNoDepthLoad = 8;

RenderTexture* AcquireNormalsTarget(const Camera& camera)
{
    const RenderTexture* cameraTarget = camera.GetCurrentTarget();
    const int32_t samples = cameraTarget != nullptr ? cameraTarget->m_AntiAliasing : 1;
    return AcquireDeferredTarget(-1, -1, kFormatDefaultColor, TemporaryRenderTexturePool::kReadWriteLinear, samples,
                                 "Deferred NormalsSpec");
}

const Glintwork::SubShader* SubShaderOf(const RenderObjectRecord& record, int32_t index)
{
    return index >= 0 ? &record.shader->GetRuntimeShader()->GetSubShader(index) : nullptr;
}
// The normals target made active over the camera's depth and cleared (its depth kept when the camera
// clears nothing); null when no target can be had.
RenderTexture* BeginNormalsTarget(Camera& camera, GlobalShaderState& global)
{
    RenderTexture* normals = AcquireNormalsTarget(camera);
    if (normals == nullptr)
        return nullptr;
    const bool keepsTarget = camera.m_ClearFlags == kClearKindNothing;
    RenderSurfaceBase* color = normals->GetColorSurface();
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &normals, 0, -1, 0,
                                    keepsTarget ? kNoColorLoad : kNoColorLoad | kNoDepthLoad);
    camera.GetRenderLoop().SetTarget(kTargetSlotNormalsSpecular, normals);
    ClearActiveTarget(keepsTarget ? kClearColor : kClearColor | kClearDepth | kClearStencil,
                      ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 0, global, 1.0f);
    return normals;
}

// The stencil a deferred node's pixels are marked with: its layer's bits, and whether it lacks baked
// lighting or lies beyond the shadow distance.
uint32_t StencilReference(const LayerStencilMap& layers, const RenderNode& node, bool withinShadowDistance)
{
    uint32_t reference = kStencilDeferredPixel | layers.BitsOf(node.layer);
    if (!HasBakedLighting(node))
        reference |= kStencilNoBakedLighting;
    if (!withinShadowDistance)
        reference |= kStencilBeyondShadowDistance;
    return reference;
}
} // namespace deferredlightingdrawsdetail

namespace dldr = deferredlightingdrawsdetail;

NormalsSpecPassResult RenderNormalsSpecPass(RenderLoopContext& context,
                                            const dynamic_array<RenderObjectRecord>& objects,
                                            const LayerStencilMap& layers,
                                            dynamic_array<RenderObjectRecord>& forwardList, GlobalShaderState& global)
{
    NormalsSpecPassResult result;
    result.receiverBoundsMin =
        Vector3f(DeferredRenderLoop::kInfinity, DeferredRenderLoop::kInfinity, DeferredRenderLoop::kInfinity);
    result.receiverBoundsMax = -result.receiverBoundsMin;
    Camera& camera = *context.camera;
    GfxDevice& device = *GfxDeviceInstance();
    device.SetUserCullFlip(false);
    const DeviceStencilState* stencil = CreateGBufferStencilState(device);

    result.normals = dldr::BeginNormalsTarget(camera, global);
    if (result.normals == nullptr)
        return result;
    device.RecordViewMatrix(context.worldToCamera);
    RunCameraEvent(camera, kCameraEventBeforeGBuffer, *context.commandBufferNodes);

    const RenderNodeQueue& nodes = *context.visibleNodes;
    LightmapSettings* lightmapSettings = LightmapSettingsInstance();
    SharedLightmapSettingsData* lightmaps =
        lightmapSettings != nullptr ? lightmapSettings->AcquireSharedData() : nullptr;
    const ReflectionProbeFrameData& reflections = context.scene->reflectionProbeData;
    const ReflectionProbeBinding defaultProbes = ReflectionProbeBindingOf(reflections.defaultBlend);
    forwardList.reserve(objects.size() / 16);
    DrawBatcher batcher(nullptr, nodes, false, true);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);
    ReflectionProbeBinding probes;
    BeginReflectionProbeTracking(probes, batcher.binding);
    const int32_t referenceBits = static_cast<GfxDeviceBase&>(device).GetStencilReferenceBits();
    const Matrix4x4f& worldToCamera = context.worldToCamera;
    const Vector3f viewRow(worldToCamera.Get(2, 0), worldToCamera.Get(2, 1), worldToCamera.Get(2, 2));
    const float shadowDistance = camera.GetShadowDistance().shadowDistance;

    DeferredDrawKey current;
    bool started = false;
    for (const RenderObjectRecord& record : objects)
    {
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const bool within = WithinShadowDistance(record, node, viewRow, shadowDistance);
        const bool receiver = within && ReceivesShadows(node);
        const Glintwork::SubShader* subShader = dldr::SubShaderOf(record, PrePassSubShader(record));
        if (subShader == nullptr)
        {
            if (receiver)
            {
                GrowReceiverBounds(result.receiverBoundsMin, result.receiverBoundsMax, node.worldAABB);
                result.forwardReceiver = true;
            }
            forwardList.push_back(record);
            continue;
        }
        lodFade.Update(node.lodFade);
        ReflectionProbeBinding nodeProbes;
        SetupNodeReflectionProbes(reflections, node, defaultProbes, nodeProbes);
        if (!SameReflectionProbes(nodeProbes, probes))
        {
            probes = nodeProbes;
            SetNodeReflectionProbes(batcher, probes);
        }
        const uint32_t reference = dldr::StencilReference(layers, node, within);
        uint32_t joinFlags = node.batchFlags;
        if (HasBakedLighting(node))
            joinFlags &= ~uint32_t(RenderNode::kMayDrawInstanced);
        const SharedMaterialData& material = *node.materials[record.materialIndex].sharedData;
        for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
        {
            ShaderPass* pass = subShader->GetPass(p);
            if (pass == nullptr || pass->GetState().lightMode != kLightModePrepassBase)
                continue;
            const DeferredDrawKey key{&material, record.shader, record.nodeIndex, pass, LightmapPair(node), reference};
            if (!started || !(key == current) || !CanJoinBatch(batcher, node, joinFlags))
            {
                started = true;
                current = key;
                BeginNodePassGroup(batcher, global, lightmaps, material, record.shader, *pass, node, joinFlags, true);
                device.SetStencilState(stencil, int32_t(reference) | referenceBits);
            }
            if (receiver)
                GrowReceiverBounds(result.receiverBoundsMin, result.receiverBoundsMax, node.worldAABB);
            batcher.AddNode(BatchEntry{uint32_t(record.nodeIndex), record.subMesh});
        }
    }
    batcher.Flush();
    global.keywords.Reset(kKeywordInstancingOn);
    if (lightmaps != nullptr)
        lightmaps->DropReference(kMemDefault);
    RunCameraEvent(camera, kCameraEventAfterGBuffer, *context.commandBufferNodes);
    return result;
}

void RenderLegacyFinalPass(RenderLoopContext& context, const dynamic_array<RenderObjectRecord>& objects,
                           RenderTexture* lightBuffer, bool hdr, GlobalShaderState& global)
{
    Camera& camera = *context.camera;
    GfxDevice& device = *GfxDeviceInstance();
    device.SetUserCullFlip(false);
    ActivateCameraTarget(camera);
    camera.ClearForRender(false);
    FastPropertyName lightBufferName;
    lightBufferName.AssignFromName("_LightBuffer");
    if (lightBuffer != nullptr)
        lightBuffer->SetGlobalTexture(global.properties, lightBufferName.index);
    else
    {
        // No light: nothing added in HDR, nothing multiplied otherwise.
        const float scale[2] = {1.0f, 1.0f};
        const float offset[2] = {0.0f, 0.0f};
        global.properties.SetTextureValueScaleOffset(
            lightBufferName.index, hdr ? GetBuiltinBlackTexture() : GetBuiltinWhiteTexture(), scale, offset);
    }
    RunCameraEvent(camera, kCameraEventBeforeFinalPass, *context.commandBufferNodes);
    LightmapSettings* lightmapSettings = LightmapSettingsInstance();
    SharedLightmapSettingsData* lightmaps = nullptr;
    if (lightmapSettings != nullptr)
    {
        SetLightmapDecodeValues(lightmapSettings->GetLightmapDecodeValues(),
                                lightmapSettings->GetRealtimeLightmapDecodeValues(), global);
        lightmaps = lightmapSettings->AcquireSharedData();
    }
    const RenderSettings* settings = GetRenderSettings();
    const SphericalHarmonicsL2 ambientProbe =
        settings != nullptr ? settings->GetComputedAmbientProbe() : SphericalHarmonicsL2{};

    const RenderNodeQueue& nodes = *context.visibleNodes;
    DrawBatcher batcher(nullptr, nodes, false, true);
    SHConstantsTracker sh;
    sh.Begin(batcher);
    LightmapSTTracker lightmapST;
    lightmapST.Begin(batcher);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);
    DeferredDrawKey current;
    bool started = false;
    for (const RenderObjectRecord& record : objects)
    {
        const Glintwork::SubShader* subShader = dldr::SubShaderOf(record, PrePassSubShader(record));
        if (subShader == nullptr)
            continue;
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        lightmapST.Update(node);
        lodFade.Update(node.lodFade);
        // Without light probes every object takes the scene's ambient probe.
        sh.Update(ambientProbe);
        uint32_t joinFlags = node.batchFlags;
        if (NodeUsesLightProbes(node, false, false))
            joinFlags &= ~uint32_t(RenderNode::kMayDrawInstanced);
        const SharedMaterialData& material = *node.materials[record.materialIndex].sharedData;
        for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
        {
            ShaderPass* pass = subShader->GetPass(p);
            if (pass == nullptr || pass->GetState().lightMode != kLightModePrepassFinal)
                continue;
            const DeferredDrawKey key{&material, record.shader, record.nodeIndex, pass, LightmapPair(node), 0};
            if (!started || !(key == current) || !CanJoinBatch(batcher, node, joinFlags))
            {
                started = true;
                current = key;
                BeginNodePassGroup(batcher, global, lightmaps, material, record.shader, *pass, node, joinFlags, true);
            }
            batcher.AddNode(BatchEntry{uint32_t(record.nodeIndex), record.subMesh});
        }
    }
    batcher.Flush();
    global.keywords.Reset(kKeywordInstancingOn);
    if (lightmaps != nullptr)
        lightmaps->DropReference(kMemDefault);
    RunCameraEvent(camera, kCameraEventAfterFinalPass, *context.commandBufferNodes);
}

RenderTexture* RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderObjectRecord>& objects,
                                   GlobalShaderState& global)
{
    Camera& camera = *context.camera;
    RenderTexture* texture = AcquireDeferredDepthTarget(dldr::kDepthBufferFormat, 0, "Deferred BasePassDepth");
    if (texture == nullptr)
        return nullptr;
    RenderTexture::SetActiveTarget(texture);
    camera.GetRenderLoop().SetTarget(kTargetSlotBasePassDepth, texture);
    ClearActiveTarget(kClearColor | kClearDepth | kClearStencil, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 0, global, 1.0f);
    GfxDevice& device = *GfxDeviceInstance();
    device.RecordViewMatrix(context.worldToCamera);
    const RenderNodeQueue& nodes = *context.visibleNodes;
    DrawBatcher batcher(nullptr, nodes, false, false);
    for (const RenderObjectRecord& record : objects)
    {
        const Glintwork::SubShader* subShader = dldr::SubShaderOf(record, PrePassSubShader(record));
        if (subShader == nullptr)
            continue;
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const SharedMaterialData& material = *node.materials[record.materialIndex].sharedData;
        for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
        {
            ShaderPass* pass = subShader->GetPass(p);
            if (pass == nullptr || pass->GetState().lightMode != kLightModePrepassBase)
                continue;
            SetNodeLODFade(*batcher.binding.builtins, global.keywords, node.lodFade);
            SetWorldTransformSign(*batcher.binding.builtins, (node.transformType & RenderNode::kFlipsCulling) != 0);
            DrawRenderNodePass(batcher, global, material, record.shader, *pass, uint32_t(record.nodeIndex),
                               record.subMesh, false);
        }
    }
    return texture;
}
