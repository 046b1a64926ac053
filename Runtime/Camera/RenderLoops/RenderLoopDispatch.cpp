#include "Runtime/Camera/RenderLoops/RenderLoopDispatch.h"

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLightingPath.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/DepthAndReplacementPasses.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/MotionVectorRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/ImageFilters.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace renderloopdispatchdetail
{
constexpr uint32_t kShadowsOnly = 3;

// The device's wireframe flag as it was, whatever the loops leave behind.
class WireframeScope
{
public:
    explicit WireframeScope(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe()) {}
    ~WireframeScope() { m_Device.SetWireframe(m_Wireframe); }
    WireframeScope(const WireframeScope&) = delete;
    WireframeScope& operator=(const WireframeScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
};

void SetupRenderLoopCamera(RenderLoopContext& context, CameraCullingOutput& output)
{
    Camera& camera = *context.camera;
    context.cullingParameters = output.parameters;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    context.cameraPosition = camera.GetCameraMatrices().position;
    context.viewport = RectToPixelRect(camera.GetRenderRect());
    context.replacementShader = output.replacementShader;
    context.replacementTag = output.replacementShader != nullptr ? output.replacementTag : -1;
    context.hasReplacementShader = output.replacementShader != nullptr;
    switch (camera.m_TransparencySortMode)
    {
    case kTransparencySortOrthographic:
        context.orthographicSort = true;
        break;
    case kTransparencySortPerspective:
        context.orthographicSort = false;
        break;
    default:
        context.orthographicSort = camera.GetOrthographic();
        break;
    }
}

// Targets the colour of a texture over the depth the camera drew into.
void ActivateOverCameraDepth(const Camera& camera, RenderTexture& texture)
{
    RenderSurfaceBase* color = texture.GetColorSurface();
    RenderTexture* owner = &texture;
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &owner, 0, -1, 0, 0);
}

Shader* DepthNormalsShader()
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return nullptr;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kDepthNormals);
    return setting.m_Mode != 0 ? PPtr<Shader>(setting.m_Shader.instanceID).Dereference() : nullptr;
}

// A deferred path's depth textures hold only the objects it drew itself: the forward-drawn ones add their
// depth (unless they are the leftovers, whose depth the path already has) and their depth-normals.
void RenderForwardDepthTextures(RenderLoopContext& context, const DeferredShadingOutputs& outputs,
                                const dynamic_array<RenderObjectRecord>& list, bool fromLeftovers, bool keepsTarget)
{
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (outputs.depthTexture == nullptr || list.empty() || passState == nullptr)
        return;
    Camera& camera = *context.camera;
    const uint32_t restore =
        keepsTarget ? kRenderSetsTargetAndViewport : kRenderSetsTargetAndViewport | kRenderIntoSecondImageFilterTarget;
    if (!fromLeftovers && GraphicsCapsInstance()->hasSampledDepthBuffer &&
        (camera.m_DepthTextureMode & kDepthTextureModeDepth) != 0)
    {
        if (outputs.depthResolved)
            RenderTexture::SetActiveTarget(outputs.depthTexture);
        else
            ActivateOverCameraDepth(camera, *outputs.depthTexture);
        RenderDepthPassFromList(list, *context.scene, ReplacementShaderRecord{}, false, *passState);
        camera.SetupRenderWithCurrentMatrices(passState->properties, restore);
    }
    Shader* depthNormals = DepthNormalsShader();
    if (outputs.depthNormalsTexture != nullptr && (camera.m_DepthTextureMode & kDepthTextureModeDepthNormals) != 0 &&
        depthNormals != nullptr)
    {
        ActivateOverCameraDepth(camera, *outputs.depthNormalsTexture);
        RenderReplacementPassFromList(list, *context.scene, *depthNormals, "RenderType", *passState);
        camera.SetupRenderWithCurrentMatrices(passState->properties, restore);
    }
}

// The objects a deferred path left to the forward loop, drawn over its image; without fog after deferred
// shading, whose objects were not fogged either.
void RenderForwardLeftovers(RenderingPath path, RenderLoopContext& context, CameraCullingOutput& output,
                            const DeferredShadingOutputs& outputs, const dynamic_array<RenderObjectRecord>& leftovers)
{
    if (leftovers.empty())
        return;
    RenderSettings* settings = GetRenderSettings();
    const bool fog = path == kRenderPathDeferredShading && settings != nullptr && settings->m_Fog;
    if (fog)
        settings->SetUseFog(false);
    RunForwardPass(context, output, leftovers, ForwardPassKind::kDeferredLeftovers, false);
    if (fog)
        settings->SetUseFog(true);
    RenderForwardDepthTextures(context, outputs, leftovers, true, true);
}

} // namespace renderloopdispatchdetail

namespace rld = renderloopdispatchdetail;

void BuildRenderObjectLists(RenderLoopContext& context)
{
    const RenderNodeQueue& nodes = *context.visibleNodes;
    for (uint32_t i = 0; i < nodes.GetNodeCount(); ++i)
    {
        const RenderNode& node = nodes.GetNode(i);
        if (((node.rendererFlags & RendererData::kCastShadowsMask) >> RendererData::kCastShadowsShift) ==
            rld::kShadowsOnly)
            continue;
        const Vector3f& center = node.worldAABB.m_Center;
        const float viewZ = geometrymath::MultiplyPoint3(context.worldToCamera, center).z;
        const float sortDistance = context.orthographicSort ? viewZ : -SqrMagnitude(center - context.cameraPosition);
        for (int32_t j = 0; j < node.materialCount; ++j)
        {
            const NodeMaterial& material = node.materials[j];
            // A slot without a material or shader has nothing to draw with.
            Shader* shader = material.sharedData != nullptr ? material.sharedData->shader : nullptr;
            if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
                continue;
            int32_t subShader = -1;
            int32_t queue = shader->GetRuntimeShader()->m_Queue;
            if (context.replacementShader != nullptr)
            {
                // A slot the replacement has no sub-shader for is not drawn.
                subShader = SelectReplacementSubShader(*shader, context.replacementShader, context.replacementTag,
                                                       *material.sharedData);
                if (subShader < 0)
                    continue;
                shader = context.replacementShader;
                queue = shader->GetRuntimeShader()->GetSubShaderQueue(subShader);
            }
            if (material.customRenderQueue >= 0)
                queue = material.customRenderQueue;
            const uint16_t subMesh = uint16_t(NodeSubMeshIndex(node, j));
            const RenderObjectRecord record{shader,      material.sharedData->ownerInstanceID,
                                            int32_t(i),  int16_t(queue),
                                            subMesh,     int16_t(subShader),
                                            uint16_t(j), sortDistance,
                                            -viewZ,      (node.meshId << 16) | subMesh};
            (queue <= kLastOpaqueRenderQueue ? context.opaqueObjects : context.transparentObjects).push_back(record);
        }
    }
}

void SetCameraViewProjection(Camera& camera)
{
    GfxDevice& device = *GfxDeviceInstance();
    const CameraMatrices matrices = camera.GetCameraMatrices();
    device.RecordProjectionMatrix(matrices.projection);
    device.RecordViewMatrix(matrices.worldToCamera);
}

void RenderImageFilterStage(Camera& camera, RenderTexture* target, CameraRenderLoop::ImageFilterStage stage)
{
    CameraRenderLoop& holder = camera.GetRenderLoop();
    ImageFilterState& state = holder.GetImageFilterState();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (passState == nullptr)
        return;
    const bool opaqueStage = stage == CameraRenderLoop::kAfterOpaqueFilters;
    RunCameraEvent(camera, opaqueStage ? kCameraEventBeforeImageEffectsOpaque : kCameraEventBeforeImageEffects);
    const bool usesIntermediate = camera.UsesIntermediateTarget();
    bool grabbed = false;
    if (camera.GrabsForImageFilters() && !holder.GetImageFilters(stage).empty())
    {
        if (RenderTexture* source = GetImageFilterChainSource(state, stage, usesIntermediate, true))
        {
            GfxDevice& device = *GfxDeviceInstance();
            device.ClearActiveSurfaceUsageMarks();
            const RectInt rect = RectToPixelRect(camera.ComputePixelRect());
            source->GrabInto(rect.x, rect.y, rect.width, rect.height);
            // A grab keeps the frame's rows as they are; only where render textures are drawn with a
            // flipped projection does that leave the copy upside down for the filters.
            if (!GraphicsCapsInstance()->usesMinusOneToOneDepth)
                source->SetTexelHeightSign(false);
            grabbed = true;
        }
    }
    RenderImageFilters(state, *passState, target, usesIntermediate, stage, grabbed, camera.IsHDRActive());
    // The transparent objects draw over the image where the chain left it.
    if (opaqueStage && !grabbed && !state.afterOpaqueFilters.empty() && SupportsImageEffects())
        camera.SetCurrentTarget(state.lastTarget);
    RunCameraEvent(camera, opaqueStage ? kCameraEventAfterImageEffectsOpaque : kCameraEventAfterImageEffects);
}

void DispatchRenderLoops(CameraRenderLoop& holder, RenderingPath path, CameraCullingOutput& output)
{
    RenderLoopContext& context = *holder.GetContext();
    GfxDevice& device = *GfxDeviceInstance();
    rld::WireframeScope wireframe(device);
    rld::SetupRenderLoopCamera(context, output);
    BuildRenderObjectLists(context);
    device.SetSRGBWrite(ActiveColorSpaceSetting() == 1);

    const bool vertexLit = path == kRenderPathVertexLit;
    bool forward = path != kRenderPathDeferredShading && path != kRenderPathDeferredLighting;
    DeferredShadingOutputs outputs;
    if (!forward)
    {
        dynamic_array<RenderObjectRecord> leftovers(kMemTempJobAlloc);
        const DeferredShadingResult result =
            path == kRenderPathDeferredShading
                ? RenderDeferredShading(context, context.opaqueObjects, leftovers, output, outputs)
                : RenderDeferredLighting(context, context.opaqueObjects, leftovers, output, outputs);
        forward = result == DeferredShadingResult::kTargetsFailed;
        if (forward)
            outputs = DeferredShadingOutputs();
        else
            rld::RenderForwardLeftovers(path, context, output, outputs, leftovers);
    }
    if (forward)
        RunForwardPass(context, output, context.opaqueObjects, ForwardPassKind::kOpaque, vertexLit);
    context.camera->RenderSkybox();
    RenderMotionVectors(context);
    RenderImageFilterStage(*context.camera, context.camera->GetTargetTexture(), CameraRenderLoop::kAfterOpaqueFilters);
    SetCameraViewProjection(*context.camera);
    RunForwardPass(context, output, context.transparentObjects, ForwardPassKind::kTransparent, vertexLit);
    SetCameraViewProjection(*context.camera);
    rld::RenderForwardDepthTextures(context, outputs, context.transparentObjects, false, false);
}
