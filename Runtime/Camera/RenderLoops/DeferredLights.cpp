#include "Runtime/Camera/RenderLoops/DeferredLights.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/LightShaderSetup.h"
#include "Runtime/Camera/Lighting/ShadowMapCache.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Shadows/PrepareShadowMapJob.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace deferredlightsdetail
{
constexpr uint32_t kQualityHardShadowsOnly = 1;
constexpr uint8_t kCompareEqual = 3;
constexpr uint8_t kCompareLessEqual = 4;
constexpr uint8_t kCompareGreater = 5;
constexpr uint8_t kStencilOpZero = 1;
constexpr int32_t kCullFront = 1;
constexpr int32_t kCullBack = 2;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendZero = 0.0f;
constexpr float kBlendDestinationColor = 2.0f;

struct Names
{
    FastPropertyName lightPos, lightDir, lightColor, lightAsQuad, lightTexture0, lightTextureB0, shadowMapTexture;
    FastPropertyName srcBlend, dstBlend, normals, lastNormals;
    FastPropertyName worldToLight, lightmapFade, lightShadowData, worldToShadow, lightPositionRange;
    FastPropertyName shadowOffsets[4];
    Names()
    {
        lightPos.AssignFromName("_LightPos");
        lightDir.AssignFromName("_LightDir");
        lightColor.AssignFromName("_LightColor");
        lightAsQuad.AssignFromName("_LightAsQuad");
        lightTexture0.AssignFromName("_LightTexture0");
        lightTextureB0.AssignFromName("_LightTextureB0");
        shadowMapTexture.AssignFromName("_ShadowMapTexture");
        srcBlend.AssignFromName("_SrcBlend");
        dstBlend.AssignFromName("_DstBlend");
        normals.AssignFromName("_CameraNormalsTexture");
        lastNormals.AssignFromName("_LastCameraNormalsTexture");
        worldToLight.AssignFromName("tessaly_WorldToLight");
        lightmapFade.AssignFromName("tessaly_LightmapFade");
        lightShadowData.AssignFromName("_LightShadowData");
        worldToShadow.AssignFromName("tessaly_WorldToShadow0");
        lightPositionRange.AssignFromName("_LightPositionRange");
        const char* const offsets[4] = {"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3"};
        for (int i = 0; i < 4; ++i)
            shadowOffsets[i].AssignFromName(offsets[i]);
    }
};

const Names& PropertyNames()
{
    static const Names names;
    return names;
}

Vector4f& Builtin(BuiltinShaderParamValues& builtins, const FastPropertyName& name)
{
    return builtins.vectors[name.BuiltinIndex()];
}

LightType TypeOf(const SharedLightData& light)
{
    return LightType(light.m_Type);
}

bool CascadedTier()
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->GetTierSettings(GraphicsCapsInstance()->graphicsTier).useCascadedShadowMaps;
}

// What every light of one pass shares.
struct LightPass
{
    const DeferredLightScene& scene;
    Camera& camera;
    GfxDevice& device;
    BuiltinShaderParamValues& builtins;
    GlobalShaderState& global;
    Material& material;
    DeferredLightTarget& target;
    RenderSurfaceBase* cameraDepth;
    const DeviceStencilState* disabledStencil;
    GfxMatrixState matrices;
    Vector4f fade;
    int32_t qualityShadows;
    ShadowProjection projection;
    Texture* spotCookie;
};

Matrix4x4f WorldToLight(const SharedLightData& light)
{
    Matrix4x4f result;
    switch (TypeOf(light))
    {
    case kLightSpot:
    {
        Matrix4x4f perspective;
        perspective.MakePerspectiveCotan(light.m_SpotCotangent, 0.0f, light.m_Range);
        Matrix4x4f scale;
        scale.MakeScale(Vector3f(-0.5f, -0.5f, 1.0f));
        result.MakeTranslation(Vector3f(0.5f, 0.5f, 0.0f));
        result.MultiplyInPlace(perspective).MultiplyInPlace(scale).MultiplyInPlace(light.m_WorldToLocal);
        return result;
    }
    case kLightDirectional:
    {
        Matrix4x4f scale;
        scale.MakeScale(Vector3f(1.0f / light.m_CookieSize, 1.0f / light.m_CookieSize, 0.0f));
        result.MakeTranslation(Vector3f(0.5f, 0.5f, 0.0f));
        result.MultiplyInPlace(scale).MultiplyInPlace(light.m_WorldToLocal);
        return result;
    }
    default:
        return light.m_WorldToLocal;
    }
}

void BindLightCookie(const SharedLightData& light, const LightPass& pass)
{
    const int32_t name = PropertyNames().lightTexture0.index;
    if (light.m_HasCookie)
        pass.material.SetTextureProperty(name, light.m_Cookie.Dereference());
    else
        pass.material.SetTextureProperty(name, pass.spotCookie);
}

// The light's shadow for the draw: its keywords and constants. Returns the texture to give back after
// the light, null when the camera's cache keeps it.
RenderTexture* SetupLightShadow(LightPass& pass, const DeferredLightItem& item)
{
    const VisibleLight& visible = *item.light;
    SharedLightData& light = *visible.light;
    const LightType type = TypeOf(light);
    const Names& names = PropertyNames();
    int32_t shadowType = light.m_Shadows.m_Type;
    if (pass.qualityShadows == int32_t(kQualityHardShadowsOnly) && shadowType != 0)
        shadowType = 1;
    pass.device.RecordViewMatrix(pass.scene.context->worldToCamera);
    pass.device.SetStencilState(pass.disabledStencil, 0);

    CachedShadowMap map;
    const bool renderedNow = item.cachedShadow == nullptr;
    if (!renderedNow)
    {
        map = *item.cachedShadow;
        if (type == kLightPoint)
        {
            const Vector3f p = light.m_LocalToWorld.GetPosition();
            Builtin(pass.builtins, names.lightPositionRange) = Vector4f(p.x, p.y, p.z, 1.0f / light.m_Range);
        }
    }
    else
    {
        pass.device.ClearActiveSurfaceUsageMarks();
        const ShadowMapJobHeader& job = *item.shadowJob;
        map.shadowMap = RenderShadowMap(*item.shadowJob, pass.global);
        std::copy(std::begin(job.worldToShadow), std::end(job.worldToShadow), map.worldToShadow);
        std::copy(std::begin(job.splitDistances), std::end(job.splitDistances), map.splitDistances);
        for (int k = 0; k < CachedShadowMap::kMaxCascades; ++k)
            std::copy(&job.splitSpheres[k].x, &job.splitSpheres[k].x + 4, map.splitSpheres[k]);
        map.cascadeCount = job.cascadeCount;
    }
    bool screenSpace = false;
    if (map.shadowMap != nullptr)
    {
        Builtin(pass.builtins, names.lightShadowData) = Vector4f(1.0f - light.m_Shadows.m_Strength, 0.0f, 0.0f, 0.0f);
        if (type != kLightPoint)
            pass.builtins.matrices[names.worldToShadow.BuiltinIndex()] = map.worldToShadow[0];
        if (type == kLightDirectional)
        {
            Vector4f spheres[CachedShadowMap::kMaxCascades];
            for (int k = 0; k < CachedShadowMap::kMaxCascades; ++k)
                spheres[k] = Vector4f(map.splitSpheres[k][0], map.splitSpheres[k][1], map.splitSpheres[k][2],
                                      map.splitSpheres[k][3]);
            SetCascadedShadowShaderParams(map.worldToShadow, map.cascadeCount, map.splitDistances, spheres,
                                          pass.global);
            // A directional map rendered now is collected on screen where the tier collects cascades; a
            // cached one was collected when it was rendered.
            screenSpace = CascadedTier();
            if (renderedNow && screenSpace)
            {
                SetShadowKeywords(pass.global.keywords, type, shadowType, pass.projection, true, true);
                RenderTexture* collected = RenderScreenSpaceShadows(
                    pass.camera, map.shadowMap, shadowType, pass.projection, light.m_CommandBuffers, pass.global);
                map.shadowMap = collected;
            }
        }
    }
    RenderTexture* release = nullptr;
    if (renderedNow && map.shadowMap != nullptr)
    {
        const bool keep = pass.scene.forwardReceiver && !(type == kLightDirectional && !CascadedTier());
        if (keep)
            pass.camera.GetShadowMapCache().Insert(light.m_LightInstanceID, map);
        else
            release = map.shadowMap;
    }
    if (map.shadowMap != nullptr)
    {
        SetShadowKeywords(pass.global.keywords, type, shadowType, pass.projection, screenSpace, true);
        const float dx = 0.5f / float(map.shadowMap->GetWidth());
        const float dy = 0.5f / float(map.shadowMap->GetHeight());
        const Vector4f offsets[4] = {Vector4f(-dx, -dy, 0.0f, 0.0f), Vector4f(dx, -dy, 0.0f, 0.0f),
                                     Vector4f(-dx, dy, 0.0f, 0.0f), Vector4f(dx, dy, 0.0f, 0.0f)};
        for (int i = 0; i < 4; ++i)
            Builtin(pass.builtins, names.shadowOffsets[i]) = offsets[i];
        pass.material.SetTextureProperty(names.shadowMapTexture.index, map.shadowMap);
    }
    else
        ClearShadowKeywords(pass.global.keywords);
    pass.matrices.Restore(static_cast<GfxDeviceBase&>(pass.device));
    pass.device.SetUserCullFlip(false);
    return release;
}

void BindLightingTarget(LightPass& pass)
{
    GfxDevice& device = pass.device;
    RenderSurfaceBase* color = pass.target.texture->GetColorSurface();
    if (pass.global.renderLoopInvertedFlag == 0 && device.GetActiveColorSurface(0) == color &&
        device.GetActiveDepthSurface() == pass.cameraDepth)
        return;
    RenderTexture* owner = pass.target.texture;
    RenderTexture::SetActiveTargets(1, &color, pass.cameraDepth, &owner, 0, -1, 0, 0);
}

// A target made on demand is bound as it is made and again only after a shadow, the one thing that
// changes the targets between lights. False when it cannot be made.
bool ActivateLightTarget(LightPass& pass, bool shadowed)
{
    DeferredLightTarget& target = pass.target;
    if (target.texture == nullptr)
    {
        target.texture = target.make(pass.camera, pass.global);
        target.failed = target.texture == nullptr;
        return !target.failed;
    }
    if (target.make == nullptr || shadowed)
        BindLightingTarget(pass);
    return true;
}

void ReleaseShadowTexture(RenderTexture* texture)
{
    if (texture != nullptr)
        if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
            pool->Release(texture);
}

void RenderDeferredLight(LightPass& pass, const DeferredLightItem& item)
{
    const VisibleLight& visible = *item.light;
    const SharedLightData& light = *visible.light;
    const LightType type = TypeOf(light);
    const Names& names = PropertyNames();
    const bool baked = light.m_BakedIndex >= 0;
    SetLightKeywords(light, pass.global.keywords);
    pass.builtins.matrices[names.worldToLight.BuiltinIndex()] = WorldToLight(light);
    BindLightCookie(light, pass);

    const bool local = type == kLightSpot || type == kLightPoint;
    const bool asQuad = (visible.intersectsNearPlane && visible.intersectsFarPlane) || type == kLightDirectional;
    ShaderPropertySheet& sheet = pass.global.properties;
    sheet.SetFloatValue(names.lightAsQuad.index, asQuad ? 1.0f : 0.0f);
    const Vector3f position = light.m_LocalToWorld.GetPosition();
    const float lightPos[4] = {position.x, position.y, position.z, 1.0f / (light.m_Range * light.m_Range)};
    sheet.SetVectorValue(names.lightPos.index, lightPos);
    const Vector3f forward = Normalize(
        Vector3f(light.m_LocalToWorld.Get(0, 2), light.m_LocalToWorld.Get(1, 2), light.m_LocalToWorld.Get(2, 2)));
    const float lightDir[4] = {forward.x, forward.y, forward.z, 0.0f};
    sheet.SetVectorValue(names.lightDir.index, lightDir);
    const Vector4f& color = light.m_VertexLight.color;
    const float lightColor[4] = {color.x, color.y, color.z, color.w};
    sheet.SetVectorValue(names.lightColor.index, lightColor);
    pass.material.SetTextureProperty(names.lightTextureB0.index, GetBuiltinAttenuationTexture());

    RenderTexture* shadowToRelease = nullptr;
    const bool shadowed = pass.qualityShadows != 0 && (item.shadowJob != nullptr || item.cachedShadow != nullptr);
    if (shadowed)
        shadowToRelease = SetupLightShadow(pass, item);
    else
        ClearShadowKeywords(pass.global.keywords);
    if (!ActivateLightTarget(pass, shadowed))
    {
        ReleaseShadowTexture(shadowToRelease);
        return;
    }

    uint32_t reference = baked ? kStencilDeferredPixel | kStencilNoBakedLighting : kStencilDeferredPixel;
    uint32_t readMask = reference;
    uint32_t layerBits = 0;
    for (uint32_t layer = 0; layer < 32; ++layer)
        if ((visible.cullingMask & (1u << layer)) == 0)
            layerBits |= pass.scene.layerStencil->BitsOf(layer);
    readMask |= layerBits;
    const bool marked = !GraphicsCapsInstance()->skipsLightVolumeMarks && !visible.intersectsNearPlane &&
                        !visible.intersectsFarPlane && !baked && local;
    const Matrix4x4f& localToWorld = light.m_LocalToWorld;
    if (marked)
    {
        const Glintwork::SubProgram* markPass = BeginStencilVolumeMark(pass.device, pass.global, layerBits,
                                                                       kStencilDeferredPixel | kStencilNoBakedLighting);
        DrawLightShape(pass.device, pass.camera, visible, localToWorld, asQuad, markPass);
        EndStencilVolumeMark(pass.device);
    }
    if (asQuad)
        UnitOrthoProjection::Load(pass.device, 0.0f, pass.camera.GetFar());

    Builtin(pass.builtins, names.lightmapFade) = Vector4f(pass.fade.x, pass.fade.y, 0.0f, 0.0f);
    Builtin(pass.builtins, names.lightShadowData) =
        Vector4f(1.0f - light.m_Shadows.m_Strength, pass.fade.y, pass.fade.z, pass.fade.w);
    if (pass.target.setsBlend)
    {
        const bool hdr = pass.camera.IsHDRActive();
        pass.material.SetFloatProperty(names.srcBlend.index, hdr ? kBlendOne : kBlendDestinationColor);
        pass.material.SetFloatProperty(names.dstBlend.index, hdr ? kBlendOne : kBlendZero);
    }
    const Glintwork::SubProgram* lightPass = pass.material.ApplyPass(pass.target.pass, pass.global);

    StencilStateDesc stencil = DefaultStencilStateDesc();
    stencil.enabled = 1;
    stencil.readMask = uint8_t(readMask);
    stencil.writeMask = 0xFF;
    stencil.front = StencilFaceDesc{kCompareEqual, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep};
    if (marked)
    {
        stencil.writeMask = kStencilVolumeMark;
        stencil.front = StencilFaceDesc{kCompareEqual, kStencilOpZero, kStencilOpZero, kStencilOpZero};
        stencil.readMask |= kStencilVolumeMark;
        reference |= kStencilVolumeMark;
    }
    stencil.back = stencil.front;
    pass.device.SetStencilState(pass.device.CreateStencilState(stencil), int32_t(reference));
    const bool insideNear = visible.intersectsNearPlane && !visible.intersectsFarPlane && local;
    pass.device.SetRasterState(pass.device.CreateRasterState(RasterStateDesc{asQuad       ? 0
                                                                             : insideNear ? kCullFront
                                                                                          : kCullBack,
                                                                             0, 0.0f}));
    pass.device.SetDepthState(
        pass.device.CreateDepthState(DepthStateDesc{0, insideNear ? kCompareGreater : kCompareLessEqual}));
    DrawLightShape(pass.device, pass.camera, visible, localToWorld, asQuad, lightPass);
    if (asQuad)
        pass.matrices.Restore(static_cast<GfxDeviceBase&>(pass.device));

    ReleaseShadowTexture(shadowToRelease);
}
} // namespace deferredlightsdetail

namespace dld = deferredlightsdetail;

void BuildDeferredLightItems(Camera& camera, CameraCullingOutput& output, const MinMaxAABB& receiverBounds,
                             DeferredLightItems& lights)
{
    const VisibleLightList& visible = output.visibleLights;
    const size_t onScreen =
        std::min<size_t>(visible.lights.size(), visible.directionalCount + visible.spotCount + visible.pointCount);
    const QualitySettings* quality = GetQualitySettings();
    const bool shadows = quality != nullptr && quality->GetCurrent().shadows != 0;
    ShadowMapCache& cache = camera.GetShadowMapCache();
    const auto init = [&](const VisibleLight& light)
    {
        DeferredLightItem item;
        item.light = &light;
        item.cachedShadow = cache.Find(light.light->m_LightInstanceID);
        if (item.cachedShadow == nullptr && light.shadowIndex != -1 && shadows)
            item.shadowJob = PrepareShadowMapJob(output, light, receiverBounds);
        return item;
    };
    const VisibleLight* main = visible.hasMainLight && !visible.lights.empty() ? &visible.lights[0] : nullptr;
    for (size_t i = 0; i < onScreen; ++i)
    {
        const VisibleLight& light = visible.lights[i];
        if (!light.isVisible || &light == main)
            continue;
        lights.items.push_back(init(light));
    }
    if (main != nullptr)
        lights.main = init(*main);
}

void ReleaseDeferredLightItems(DeferredLightItems& lights)
{
    const auto release = [](DeferredLightItem& item)
    {
        if (item.shadowJob != nullptr)
        {
            item.shadowJob->light->m_CommandBuffers.ReleaseFrameResources();
            item.shadowJob->DropReference(kMemTempJobAlloc);
        }
        item.shadowJob = nullptr;
    };
    for (DeferredLightItem& item : lights.items)
        release(item);
    release(lights.main);
    lights.items.clear();
}

void DrawDeferredLights(const DeferredLightScene& scene, DeferredLightItems& lights, const Vector4f& shadowFade,
                        DeferredLightTarget& target, GlobalShaderState& global)
{
    Camera& camera = *scene.context->camera;
    GfxDevice& device = *GfxDeviceInstance();
    auto& base = static_cast<GfxDeviceBase&>(device);
    const QualitySettings* quality = GetQualitySettings();
    LoadLightVolumeMeshes();
    const dld::Names& names = dld::PropertyNames();
    if (target.normals != nullptr)
    {
        target.normals->SetGlobalTexture(global.properties, names.normals.index);
        target.normals->SetGlobalTexture(global.properties, names.lastNormals.index);
    }
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetUserCullFlip(false);
    StencilStateDesc disabled = DefaultStencilStateDesc();
    disabled.enabled = 0;
    const RenderSettings* settings = GetRenderSettings();
    Texture* spotCookie =
        settings != nullptr ? PPtr<Texture2D>(settings->m_SpotCookie.instanceID).Dereference() : nullptr;
    dld::LightPass pass{scene,
                        camera,
                        device,
                        base.GetBuiltinParamValues(),
                        global,
                        *target.material,
                        target,
                        CameraTargetDepthSurface(camera),
                        device.CreateStencilState(disabled),
                        GfxMatrixState::Capture(base),
                        shadowFade,
                        quality != nullptr ? quality->GetCurrent().shadows : 0,
                        quality != nullptr && quality->GetCurrent().shadowProjection == kShadowProjectionStableFit
                            ? kShadowProjectionStableFit
                            : kShadowProjectionCloseFit,
                        spotCookie};
    device.RecordWorldMatrix(Matrix4x4f::identity);
    RunCameraEvent(camera, kCameraEventBeforeLighting, *scene.context->commandBufferNodes);
    for (const DeferredLightItem& item : lights.items)
        if (!target.failed)
            dld::RenderDeferredLight(pass, item);
    if (lights.main.light != nullptr && !target.failed)
        dld::RenderDeferredLight(pass, lights.main);
    ClearShadowKeywords(global.keywords);
    device.SetStencilState(pass.disabledStencil, 0);
    if (target.finish != nullptr)
        target.finish(camera, target, global);
    RunCameraEvent(camera, kCameraEventAfterLighting, *scene.context->commandBufferNodes);
    pass.matrices.Restore(base);
    device.SetWireframe(wireframe);
}

void RenderDeferredLights(DeferredRenderLoop& loop, DeferredLightItems& lights, const GBufferTargets& targets,
                          const Vector4f& shadowFade, Material& material, GlobalShaderState& global)
{
    const DeferredLightScene scene{loop.context, &loop.layerStencil, loop.forwardReceiver};
    DeferredLightTarget target;
    target.material = &material;
    target.normals = targets.textures[2];
    target.texture = targets.textures[kGBufferLightingTarget];
    DrawDeferredLights(scene, lights, shadowFade, target, global);
}
