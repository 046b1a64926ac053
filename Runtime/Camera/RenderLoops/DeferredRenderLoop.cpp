#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"

#include <algorithm>
#include <numeric>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLights.h"
#include "Runtime/Camera/RenderLoops/DeferredReflections.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Rendering/CameraClear.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/Shadows/ShadowProjection.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace deferredrenderloopdetail
{
constexpr int32_t kFinalPass = 1;
constexpr float kStencilNonBackground = 128.0f;

Material* s_DeferredMaterial = nullptr;
Material* s_ReflectionsMaterial = nullptr;
Material* s_CombineMaterial = nullptr;

// The graphics settings' reflections material: null when its shader is missing or its setting is off.
Material* ReflectionsMaterial()
{
    return GetGraphicsSettingsMaterial(GraphicsSettings::kDeferredReflections, s_ReflectionsMaterial, 1, true);
}

// The graphics settings' deferred shading material, or null when its shader is missing or has fewer
// passes than the light and final passes.
Material* DeferredShadingMaterial()
{
    return GetGraphicsSettingsMaterial(GraphicsSettings::kDeferredShading, s_DeferredMaterial, 2, false);
}

struct Names
{
    FastPropertyName gbuffer[kGBufferTargetCount];
    FastPropertyName cameraDepth, lastCameraDepth, stencilNonBackground, lightBuffer;
    FastPropertyName ambient, lightmapFade, fadeCenterAndType;
    Names()
    {
        const char* const textures[kGBufferTargetCount] = {"_CameraGBufferTexture0", "_CameraGBufferTexture1",
                                                           "_CameraGBufferTexture2", "_CameraGBufferTexture3"};
        for (int i = 0; i < kGBufferTargetCount; ++i)
            gbuffer[i].AssignFromName(textures[i]);
        cameraDepth.AssignFromName("_CameraDepthTexture");
        lastCameraDepth.AssignFromName("_LastCameraDepthTexture");
        stencilNonBackground.AssignFromName("_StencilNonBackground");
        lightBuffer.AssignFromName("_LightBuffer");
        ambient.AssignFromName("tessaly_Ambient");
        lightmapFade.AssignFromName("tessaly_LightmapFade");
        fadeCenterAndType.AssignFromName("tessaly_ShadowFadeCenterAndType");
    }
};

const Names& PropertyNames()
{
    static const Names names;
    return names;
}

BuiltinShaderParamValues& DeviceBuiltins()
{
    return static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues();
}

void SortJob(void* userData)
{
    DeferredRenderLoop& loop = *static_cast<DeferredRenderLoop*>(userData);
    const DeferredSortInputs inputs{loop.objects.data(), loop.context->visibleNodes, loop.distanceSort};
    SortDeferredOrder(loop.order.data(), loop.order.size(), inputs);
}

void ClassifyJob(void* userData)
{
    ClassifyDeferredNodes(*static_cast<DeferredRenderLoop*>(userData));
}

// The main light counts as baked when its lightmapping value is 1.
bool MainLightBaked(const VisibleLightList& lights)
{
    return lights.hasMainLight && !lights.lights.empty() && lights.lights[0].light != nullptr &&
           lights.lights[0].light->m_Lightmapping == kLightmappingRealtime;
}

// LDR: the lighting target onto the camera target where deferred objects drew; the background keeps the
// camera's clear colour.
void RenderDeferredFinalPass(Camera& camera, Material& material, RenderTexture* lightingTarget,
                             GlobalShaderState& global)
{
    GfxDevice& device = *GfxDeviceInstance();
    device.SetUserCullFlip(false);
    ActivateCameraTarget(camera);
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    const Names& names = PropertyNames();
    global.properties.SetFloatValue(names.stencilNonBackground.index, kStencilNonBackground);
    // Colour only: the depth and stencil the G-buffer wrote are what forward objects test against, and
    // what this pass's stencil test reads.
    ColorRGBAf background = camera.m_BackGroundColor;
    if (ActiveColorSpaceSetting() == 1)
        background = ColorRGBAf(GammaToLinearSpace(background.r), GammaToLinearSpace(background.g),
                                GammaToLinearSpace(background.b), background.a);
    ClearTarget(CameraClearKind(camera.m_ClearFlags), background, false, kClearTargetColorOnly, camera.GetRenderRect());
    if (lightingTarget != nullptr)
        lightingTarget->SetGlobalTexture(global.properties, names.lightBuffer.index);
    RunCameraEvent(camera, kCameraEventBeforeFinalPass);
    BlitMaterial(global, nullptr, camera.GetCurrentTarget(), material, kFinalPass, kBlitSetTarget);
    RunCameraEvent(camera, kCameraEventAfterFinalPass);
    device.SetWireframe(wireframe);
}

} // namespace deferredrenderloopdetail

namespace drl = deferredrenderloopdetail;

// The depth-normals texture from the normals target the light passes bound and the depth; null without the
// combining shader or when no target can be had.
RenderTexture* RenderCombinedDepthNormals(Camera& camera, GlobalShaderState& global)
{
    // Found by name on every use, so that the material follows the registry.
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName("Hidden/Internal-CombineDepthNormals") : nullptr;
    if (shader == nullptr)
        return nullptr;
    if (drl::s_CombineMaterial == nullptr || drl::s_CombineMaterial->GetShaderInstanceID() != shader->GetInstanceID())
        drl::s_CombineMaterial = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    if (drl::s_CombineMaterial == nullptr)
        return nullptr;
    RenderTexture* texture =
        AcquireDeferredTarget(-1, -1, 0, TemporaryRenderTexturePool::kReadWriteLinear, 1, "Camera DepthNormals");
    if (texture == nullptr)
    {
        ErrorString("Deferred shading could not create its depth-normals texture.");
        return nullptr;
    }
    RenderTexture::SetActiveTarget(texture);
    ClearActiveTarget(kClearColor, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 0, global, 1.0f);
    BlitMaterial(global, nullptr, texture, *drl::s_CombineMaterial, 0, kBlitSetTarget);
    camera.GetRenderLoop().SetTarget(RenderLoopTargetSlot(kTargetSlotDepthNormals), texture);
    for (const char* name : {"_CameraDepthNormalsTexture", "_LastCameraDepthNormalsTexture"})
        texture->SetGlobalTexture(global.properties, FastPropertyName::IdFromName(name));
    return texture;
}

bool DeferredDistanceSort(const Camera& camera)
{
    return camera.m_OpaqueSortMode == kOpaqueSortFrontToBack ||
           (camera.m_OpaqueSortMode == kOpaqueSortDefault && !GraphicsCapsInstance()->skipsOpaqueDepthSort);
}

// Layers some visible light leaves out; a mask of 0 lights every layer.
uint32_t DeferredExcludedLayers(const VisibleLightList& lights)
{
    uint32_t lit = 0xFFFFFFFFu;
    for (const VisibleLight& light : lights.lights)
        lit &= light.cullingMask != 0 ? light.cullingMask : 0xFFFFFFFFu;
    return ~lit;
}

Vector4f DeferredLinearAmbient(const RenderSettings& settings)
{
    ColorRGBAf color = settings.GetAmbientSkyColor();
    if (ActiveColorSpaceSetting() == 1)
        color =
            ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
    return Vector4f(color.r, color.g, color.b, color.a);
}

// The shadow fade built-ins; returns the four fade parameters the light passes use.
Vector4f SetupDeferredShadowFade(RenderLoopContext& context, CameraCullingOutput& output)
{
    Camera& camera = *context.camera;
    const QualitySettings* quality = GetQualitySettings();
    const ShadowProjection projection =
        quality != nullptr && quality->GetCurrent().shadowProjection == kShadowProjectionStableFit
            ? kShadowProjectionStableFit
            : kShadowProjectionCloseFit;
    const ShadowFadeCenter center = ComputeShadowFadeCenter(
        context.cameraPosition, camera.GetShadowDistance().shadowDistance, output.shadowCullData, projection);
    BuiltinShaderParamValues& builtins = drl::DeviceBuiltins();
    builtins.vectors[drl::PropertyNames().fadeCenterAndType.BuiltinIndex()] = center.centerAndType;
    return ComputeShadowFadeValues(camera.GetFar(), 1.0f, center.distance, center.fittedDistance);
}

MinMaxAABB GrownReceiverBounds(const Vector3f& boundsMin, const Vector3f& boundsMax)
{
    if (boundsMin.x == DeferredRenderLoop::kInfinity && boundsMax.x == -DeferredRenderLoop::kInfinity)
        return MinMaxAABB(boundsMin, boundsMax);
    const Vector3f grow(0.01f, 0.01f, 0.01f);
    return MinMaxAABB(boundsMin - grow, boundsMax + grow);
}

namespace
{
// The camera's depth (or a resolved copy of it) and the G-buffer's textures as the lights' globals.
void BindDepthAndGBuffer(Camera& camera, GfxDevice& device, GlobalShaderState& global, const GBufferTargets& targets,
                         DeferredShadingOutputs& outputs)
{
    const drl::Names& names = drl::PropertyNames();
    RenderTexture* cameraTarget = camera.GetCurrentTarget();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    TextureID depth = cameraTarget != nullptr && cameraTarget->IsDepthTextureEnabled()
                          ? cameraTarget->GetDepthTextureId()
                          : TextureID(0);
    // The lights read a copy of the depth: sampling the depth surface they test and mark the stencil of
    // is a feedback loop, which a tiled rasterizer answers by flushing its queued drawing before every light.
    if (ResolvesDeferredDepth(device.GetRenderer()))
        if (RenderTexture* resolved = ResolveDeferredDepth(camera))
        {
            outputs.depthTexture = resolved;
            outputs.depthResolved = true;
            depth = resolved->GetOwnTextureId();
        }
    if (caps.hasDepthRenderTexture && cameraTarget != nullptr && depth != TextureID(0))
    {
        const int32_t width = cameraTarget->GetWidth();
        const int32_t height = cameraTarget->GetHeight();
        for (const FastPropertyName& name : {names.cameraDepth, names.lastCameraDepth})
            global.properties.SetTextureWithSize(name.index, depth, width, height, 1.0f / float(width),
                                                 1.0f / float(height));
    }
    for (int i = 0; i < kGBufferTargetCount; ++i)
        if (targets.textures[i] != nullptr)
            targets.textures[i]->SetGlobalTexture(global.properties, names.gbuffer[i].index);
}
} // namespace

DeferredShadingResult RenderDeferredShading(RenderLoopContext& context,
                                            const dynamic_array<RenderObjectRecord>& opaqueObjects,
                                            dynamic_array<RenderObjectRecord>& forwardList, CameraCullingOutput& output,
                                            DeferredShadingOutputs& outputs)
{
    outputs = DeferredShadingOutputs();
    GlobalShaderState* globalState = GlobalShaderStateInstance();
    Material* material = globalState != nullptr ? drl::DeferredShadingMaterial() : nullptr;
    if (material == nullptr)
        return DeferredShadingResult::kNoMaterial;
    GlobalShaderState& global = *globalState;
    // Keywords the lights and shadows set do not outlive the loop.
    const KeywordBitSet savedKeywords = global.keywords;
    DeferredRenderLoop* loop = DeferredRenderLoop::Create(context);
    if (loop == nullptr)
        return DeferredShadingResult::kNoMaterial;
    Camera& camera = *context.camera;
    GfxDevice& device = *GfxDeviceInstance();
    const BuildSettings* build = GetBuildSettings();
    if ((build == nullptr || build->enableDynamicBatching) && global.renderLoopInvertedFlag == 0)
        loop->flags |= DeferredRenderLoop::kDynamicBatching;
    loop->objects = opaqueObjects;
    loop->order.resize_fill(opaqueObjects.size(), 0);
    std::iota(loop->order.begin(), loop->order.end(), 0);
    loop->distanceSort = DeferredDistanceSort(camera);
    loop->shadowDistance = camera.GetShadowDistance().shadowDistance;
    loop->mainLightBaked = drl::MainLightBaked(output.visibleLights);
    loop->forwardList = &forwardList;
    loop->layerStencil = BuildLayerStencilMap(DeferredExcludedLayers(output.visibleLights));

    JobGroupHandle sortFence;
    ScheduleJob(sortFence, &drl::SortJob, loop);
    JobGroupHandle classifyFence;
    ScheduleJobAfter(classifyFence, &drl::ClassifyJob, loop, sortFence);

    const drl::Names& names = drl::PropertyNames();
    const Vector4f fade = SetupDeferredShadowFade(context, output);
    if (const RenderSettings* settings = GetRenderSettings())
    {
        drl::DeviceBuiltins().vectors[names.ambient.BuiltinIndex()] = DeferredLinearAmbient(*settings);
        loop->ambientProbe = settings->GetComputedAmbientProbe();
    }
    if (RenderTexture* target = camera.GetCurrentTarget())
        target->CreateIfNeeded();
    drl::DeviceBuiltins().vectors[names.lightmapFade.BuiltinIndex()] = Vector4f(fade.x, fade.y, 1.0f, 1.0f);

    GBufferTargets targets;
    const bool created = RenderGBuffer(*loop, targets, classifyFence, global);
    WaitForJobGroup(classifyFence);
    WaitForJobGroup(sortFence);
    if (!created)
    {
        ErrorStringObject("Deferred shading could not create its G-buffer targets; the camera renders forward.",
                          camera.GetInstanceID());
        forwardList.clear();
        device.ReleaseAsyncCommandArg(loop);
        global.keywords = savedKeywords;
        return DeferredShadingResult::kTargetsFailed;
    }
    outputs.depthTexture = targets.textures[0];
    const MinMaxAABB receiverBounds = GrownReceiverBounds(loop->receiverBoundsMin, loop->receiverBoundsMax);
    // The shadow jobs read the bounds until they are waited for, as the lights render.
    DeferredLightItems lights;
    BuildDeferredLightItems(camera, output, receiverBounds, lights);

    BindDepthAndGBuffer(camera, device, global, targets, outputs);

    drl::DeviceBuiltins().vectors[names.lightmapFade.BuiltinIndex()] = fade;
    // A pass that would change no pixel is left out, with its texture, its clear and its composite.
    Material* reflections = drl::ReflectionsMaterial();
    if (reflections != nullptr && DeferredReflectionsShow(camera))
    {
        RenderTexture* texture = RenderDeferredReflections(*loop, *reflections, global);
        ApplyDeferredReflections(*loop, texture, targets.textures[kGBufferLightingTarget], *reflections, global);
    }
    RenderDeferredLights(*loop, lights, targets, fade, *material, global);
    ReleaseDeferredLightItems(lights);
    if (camera.IsHDRActive())
    {
        RunCameraEvent(camera, kCameraEventBeforeFinalPass);
        RunCameraEvent(camera, kCameraEventAfterFinalPass);
    }
    else
        drl::RenderDeferredFinalPass(camera, *material, targets.textures[kGBufferLightingTarget], global);

    if ((camera.m_DepthTextureMode & kDepthTextureModeDepthNormals) != 0)
        outputs.depthNormalsTexture = RenderCombinedDepthNormals(camera, global);

    ActivateCameraTarget(camera);
    device.RecordViewMatrix(context.worldToCamera);
    device.SetUserCullFlip(false);
    device.ReleaseAsyncCommandArg(loop);
    global.keywords = savedKeywords;
    return DeferredShadingResult::kDrawn;
}

void ClearDeferredMaterials()
{
    using namespace deferredrenderloopdetail;
    s_DeferredMaterial = nullptr;
    s_ReflectionsMaterial = nullptr;
    s_CombineMaterial = nullptr;
}
