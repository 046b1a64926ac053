#include "Runtime/Camera/RenderLoops/DeferredLightingPath.h"

#include <algorithm>
#include <numeric>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLights.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace deferredlightingpathdetail
{
constexpr int32_t kLightPassLDR = 0;
constexpr int32_t kLightPassHDR = 1;
constexpr int32_t kFormatDefaultColor = 0;
constexpr int32_t kSubstituteSize = 16;
// SetActiveTargets flag: do not load colour.
constexpr uint32_t kNoColorLoad = 4;

Material* s_LegacyMaterial = nullptr;

// The graphics settings' legacy deferred material, or null when its shader is missing or has fewer
// passes than the LDR and HDR light passes.
Material* LegacyDeferredMaterial()
{
    return GetGraphicsSettingsMaterial(GraphicsSettings::kLegacyDeferredLighting, s_LegacyMaterial, 2, false);
}

struct Names
{
    FastPropertyName cameraDepth, lastCameraDepth, ambient, lightmapFade, fadeCenterAndType;
    Names()
    {
        cameraDepth.AssignFromName("_CameraDepthTexture");
        lastCameraDepth.AssignFromName("_LastCameraDepthTexture");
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

Vector4f& Builtin(const FastPropertyName& name)
{
    return static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues().vectors[name.BuiltinIndex()];
}

ColorRGBAf LightBufferClearColor(bool hdr)
{
    // Lights add in HDR and multiply their encoded values otherwise.
    return hdr ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
}

RenderTexture* AcquireTarget(int32_t width, int32_t height, int32_t format, const char* name)
{
    return AcquireDeferredTarget(width, height, format, TemporaryRenderTexturePool::kReadWriteLinear, 1, name);
}

// Made by the first light drawn, bound with the camera's depth, whose stencil the lights test.
RenderTexture* MakeLightBuffer(Camera& camera, GlobalShaderState& global)
{
    const bool hdr = camera.IsHDRActive();
    const int32_t format = hdr ? GfxDeviceInstance()->ResolveDefaultHDRFormat() : kFormatDefaultColor;
    RenderTexture* texture = AcquireTarget(-1, -1, format, "Light Buffer");
    if (texture == nullptr)
        return nullptr;
    camera.GetRenderLoop().SetTarget(kTargetSlotLightBuffer, texture);
    RenderSurfaceBase* color = texture->GetColorSurface();
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &texture, 0, -1, 0, kNoColorLoad);
    ClearActiveTarget(kClearColor, LightBufferClearColor(hdr), 0, global, 1.0f);
    return texture;
}

// Without a light drawn, the final pass still reads a light buffer: a small one that holds no light.
void FinishLightBuffer(Camera& camera, DeferredLightTarget& target, GlobalShaderState& global)
{
    const Vector4f fade = Builtin(PropertyNames().lightmapFade);
    Builtin(PropertyNames().lightmapFade) = Vector4f(fade.x, fade.y, 1.0f, 1.0f);
    if (target.texture != nullptr || target.failed)
        return;
    RenderTexture* substitute =
        AcquireTarget(kSubstituteSize, kSubstituteSize, kFormatDefaultColor, "Fake Light Buffer");
    if (substitute == nullptr)
    {
        target.failed = true;
        return;
    }
    camera.GetRenderLoop().SetTarget(kTargetSlotLightBuffer, substitute);
    RenderTexture::SetActiveTarget(substitute);
    ClearActiveTarget(kClearColor, LightBufferClearColor(camera.IsHDRActive()), 0, global, 1.0f);
    GfxDeviceInstance()->ClearSurfaceUsageMark(CameraTargetDepthSurface(camera));
    target.texture = substitute;
}

void SetDepthTexture(GlobalShaderState& global, TextureID depth, const Camera& camera)
{
    const RenderTexture* target = camera.GetCurrentTarget();
    const int32_t width = target != nullptr ? target->GetWidth() : int32_t(camera.GetRenderRect().width);
    const int32_t height = target != nullptr ? target->GetHeight() : int32_t(camera.GetRenderRect().height);
    if (width <= 0 || height <= 0)
        return;
    const Names& names = PropertyNames();
    for (const FastPropertyName& name : {names.cameraDepth, names.lastCameraDepth})
        global.properties.SetTextureWithSize(name.index, depth, width, height, 1.0f / float(width),
                                             1.0f / float(height));
}

// The lights into the light buffer; false when it could not be made.
bool RenderLightBuffer(const DeferredLightScene& scene, DeferredLightItems& lights, RenderTexture& normals,
                       const Vector4f& fade, Material& material, RenderTexture*& lightBuffer, GlobalShaderState& global)
{
    Camera& camera = *scene.context->camera;
    DeferredLightTarget target;
    target.material = &material;
    target.pass = camera.IsHDRActive() ? kLightPassHDR : kLightPassLDR;
    target.setsBlend = false;
    target.normals = &normals;
    target.make = &MakeLightBuffer;
    target.finish = &FinishLightBuffer;
    DrawDeferredLights(scene, lights, fade, target, global);
    lightBuffer = target.failed ? nullptr : target.texture;
    return !target.failed;
}

void SortObjects(dynamic_array<RenderObjectRecord>& objects, const RenderLoopContext& context, bool distanceSort)
{
    dynamic_array<int32_t> order(kMemTempAlloc);
    order.resize_fill(objects.size(), 0);
    std::iota(order.begin(), order.end(), 0);
    const DeferredSortInputs inputs{objects.data(), context.visibleNodes, distanceSort};
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return LegacyDeferredNodeLess(inputs, a, b); });
    dynamic_array<RenderObjectRecord> sorted(kMemTempAlloc);
    sorted.reserve(objects.size());
    for (int32_t index : order)
        sorted.push_back(objects[size_t(index)]);
    objects = sorted;
}
// Bits 0 and 1 of the light buffer's surfaces go; only the Metal device keeps them.
void ClearLightBufferFlags(GfxDevice& device, RenderTexture& lightBuffer)
{
    for (RenderSurfaceBase* surface : {lightBuffer.GetColorSurface(), lightBuffer.GetDepthSurface()})
        if (surface != nullptr)
            device.SetRenderSurfaceFlags(surface, 0, ~3u);
}
} // namespace deferredlightingpathdetail

namespace dlp = deferredlightingpathdetail;

bool LegacyDeferredNodeLess(const DeferredSortInputs& inputs, int32_t a, int32_t b)
{
    const int32_t order = CompareDeferredNodes(inputs, a, b);
    if (order != 0)
        return order < 0;
    const uint16_t canvasA = uint16_t(inputs.nodes->GetNode(uint32_t(inputs.objects[a].nodeIndex)).canvasOrder);
    const uint16_t canvasB = uint16_t(inputs.nodes->GetNode(uint32_t(inputs.objects[b].nodeIndex)).canvasOrder);
    return canvasA > canvasB;
}

int32_t PrePassSubShader(const RenderObjectRecord& record)
{
    if (record.subShader != -1)
        return record.subShader;
    const Glintwork::IntShader* runtime = record.shader->GetRuntimeShader();
    if (runtime == nullptr)
        return -1;
    for (int32_t i = 0; i < runtime->GetSubShaderCount(); ++i)
    {
        const Glintwork::SubShader& subShader = runtime->GetSubShader(i);
        for (int32_t p = 0; p < subShader.GetPassCount(); ++p)
        {
            const ShaderPass* pass = subShader.GetPass(p);
            if (pass != nullptr && pass->GetState().lightMode == kLightModePrepassBase)
                return i;
        }
    }
    return -1;
}

DeferredShadingResult RenderDeferredLighting(RenderLoopContext& context,
                                             dynamic_array<RenderObjectRecord>& opaqueObjects,
                                             dynamic_array<RenderObjectRecord>& forwardList,
                                             CameraCullingOutput& output, DeferredShadingOutputs& outputs)
{
    outputs = DeferredShadingOutputs();
    GlobalShaderState* globalState = GlobalShaderStateInstance();
    if (globalState == nullptr)
        return DeferredShadingResult::kNoMaterial;
    GlobalShaderState& global = *globalState;
    // Keywords the lights and shadows set do not outlive the path.
    const KeywordBitSet savedKeywords = global.keywords;
    Camera& camera = *context.camera;
    GfxDevice& device = *GfxDeviceInstance();
    const dlp::Names& names = dlp::PropertyNames();
    dlp::SortObjects(opaqueObjects, context, DeferredDistanceSort(camera));

    const Vector4f fade = SetupDeferredShadowFade(context, output);
    dlp::Builtin(names.lightmapFade) = fade;
    if (const RenderSettings* settings = GetRenderSettings())
        dlp::Builtin(names.ambient) = DeferredLinearAmbient(*settings);
    if (RenderTexture* target = camera.GetCurrentTarget())
        target->CreateIfNeeded();
    const LayerStencilMap layers = BuildLayerStencilMap(DeferredExcludedLayers(output.visibleLights));

    const auto fail = [&](const char* message)
    {
        ErrorStringObject(message, camera.GetInstanceID());
        forwardList.clear();
        ActivateCameraTarget(camera);
        device.RecordViewMatrix(context.worldToCamera);
        global.keywords = savedKeywords;
        return DeferredShadingResult::kTargetsFailed;
    };
    const NormalsSpecPassResult normals = RenderNormalsSpecPass(context, opaqueObjects, layers, forwardList, global);
    if (normals.normals == nullptr)
        return fail("Deferred lighting could not create its normals target; the camera renders forward.");
    outputs.depthTexture = normals.normals;
    const MinMaxAABB receiverBounds = GrownReceiverBounds(normals.receiverBoundsMin, normals.receiverBoundsMax);
    // The shadow jobs read the bounds until they are waited for, as the lights render.
    DeferredLightItems lights;
    BuildDeferredLightItems(camera, output, receiverBounds, lights);

    RenderTexture* cameraTarget = camera.GetCurrentTarget();
    TextureID depthTexture = cameraTarget != nullptr ? cameraTarget->GetDepthTextureId() : TextureID(0);
    if (device.GetRenderer() == kGfxRendererOpenGLES20)
    {
        RenderTexture* baseDepth = RenderBasePassDepth(context, opaqueObjects, global);
        if (baseDepth == nullptr)
        {
            ReleaseDeferredLightItems(lights);
            return fail("Deferred lighting could not create its base-pass depth; the camera renders forward.");
        }
        outputs.depthTexture = baseDepth;
        outputs.depthResolved = true;
        depthTexture = baseDepth->GetOwnTextureId();
    }
    else if (ResolvesDeferredDepth(device.GetRenderer()))
    {
        RenderTexture* resolved = ResolveDeferredDepth(camera);
        if (resolved == nullptr)
        {
            ReleaseDeferredLightItems(lights);
            return fail("Deferred lighting could not create its \"Deferred Depth\" texture; the camera renders "
                        "forward.");
        }
        outputs.depthTexture = resolved;
        outputs.depthResolved = true;
        depthTexture = resolved->GetOwnTextureId();
    }

    RenderTexture* lightBuffer = nullptr;
    bool lit = true;
    if (Material* material = dlp::LegacyDeferredMaterial())
    {
        if (GraphicsCapsInstance()->hasDepthRenderTexture)
            dlp::SetDepthTexture(global, depthTexture, camera);
        const DeferredLightScene scene{&context, &layers, normals.forwardReceiver};
        lit = dlp::RenderLightBuffer(scene, lights, *normals.normals, fade, *material, lightBuffer, global);
    }
    ReleaseDeferredLightItems(lights);
    if (!lit)
        return fail("Deferred lighting could not create its light buffer; the camera renders forward.");

    RenderLegacyFinalPass(context, opaqueObjects, lightBuffer, camera.IsHDRActive(), global);
    if (lightBuffer != nullptr)
        dlp::ClearLightBufferFlags(device, *lightBuffer);
    if ((camera.m_DepthTextureMode & kDepthTextureModeDepthNormals) != 0)
    {
        outputs.depthNormalsTexture = RenderCombinedDepthNormals(camera, global);
        ActivateCameraTarget(camera);
    }
    device.RecordViewMatrix(context.worldToCamera);
    device.SetUserCullFlip(false);
    global.keywords = savedKeywords;
    return DeferredShadingResult::kDrawn;
}

void ClearLegacyDeferredMaterial()
{
    using namespace deferredlightingpathdetail;
    s_LegacyMaterial = nullptr;
}
