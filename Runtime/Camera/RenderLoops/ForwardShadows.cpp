#include "Runtime/Camera/RenderLoops/ForwardShadows.h"

#include <algorithm>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/LightShaderSetup.h"
#include "Runtime/Camera/Lighting/ShadowMapCache.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Shadows/PrepareShadowMapJob.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/Camera/Shadows/ShadowSupport.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace forwardshadowsdetail
{
constexpr float kReceiverMargin = 0.01f;

struct ShadowNames
{
    FastPropertyName worldToShadow, shadowMapTexture, lightPositionRange, lightShadowData, lightmapFade;
    FastPropertyName shadowOffsets[4];
    FastPropertyName fadeCenterAndType;
    ShadowNames()
    {
        worldToShadow.AssignFromName("tessaly_WorldToShadow0");
        shadowMapTexture.AssignFromName("_ShadowMapTexture");
        lightPositionRange.AssignFromName("_LightPositionRange");
        lightShadowData.AssignFromName("_LightShadowData");
        lightmapFade.AssignFromName("tessaly_LightmapFade");
        const char* const offsets[4] = {"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3"};
        for (int i = 0; i < 4; ++i)
            shadowOffsets[i].AssignFromName(offsets[i]);
        fadeCenterAndType.AssignFromName("tessaly_ShadowFadeCenterAndType");
    }
};

const ShadowNames& Names()
{
    static const ShadowNames names;
    return names;
}

BuiltinShaderParamValues& DeviceBuiltins()
{
    return static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues();
}

// Whether directional shadows are collected on screen rather than sampled from the map by each receiver.
bool CascadedTier()
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return settings != nullptr && caps != nullptr &&
           settings->GetTierSettings(caps->graphicsTier).useCascadedShadowMaps;
}

LightType TypeOf(const VisibleLight& light)
{
    return static_cast<LightType>(light.light->m_Type);
}

// The start of a local light's volume in front of the camera.
float NearestViewDistance(const VisibleLight& light, const Matrix4x4f& worldToCamera)
{
    const float reach = TypeOf(light) == kLightArea ? light.light->m_AreaRange : light.range;
    return -geometrymath::MultiplyPoint3(worldToCamera, light.position).z - reach;
}

void PrepareForwardShadowLight(ForwardShadowLight& entry, CameraCullingOutput& output, ShadowMapCache& cache)
{
    entry.cachedMap = cache.Find(entry.light->light->m_LightInstanceID);
    if (entry.cachedMap != nullptr)
    {
        entry.shadowMap = FillTextureBinding(entry.cachedMap->shadowMap, SheetTextureIdMode::kOwnId);
        entry.worldToShadow = entry.cachedMap->worldToShadow[0];
        return;
    }
    const Vector3f margin(kReceiverMargin, kReceiverMargin, kReceiverMargin);
    entry.receiverBounds.m_Min -= margin;
    entry.receiverBounds.m_Max += margin;
    entry.shadowJob = PrepareShadowMapJob(output, *entry.light, entry.receiverBounds);
}

// The light's directional screen texture, collected from its map; null when it cannot be collected.
RenderTexture* RenderForwardScreenSpaceShadow(ForwardShaderRenderLoop& loop, const ForwardShadowLight& entry,
                                              RenderTexture* shadowMap, const CachedShadowMap& matrices,
                                              GlobalShaderState& passState)
{
    Camera& camera = *loop.context->camera;
    camera.SetupRenderWithCurrentMatrices(passState.properties, 0);
    BuiltinShaderParamValues& builtins = DeviceBuiltins();
    const ShaderTextureInfo binding = FillTextureBinding(shadowMap, SheetTextureIdMode::kOwnId);
    SetForwardShadowConstants(loop, *entry.light, binding, matrices.worldToShadow[0], builtins, passState);
    Vector4f spheres[CachedShadowMap::kMaxCascades];
    for (int k = 0; k < CachedShadowMap::kMaxCascades; ++k)
    {
        const float* s = matrices.splitSpheres[k];
        spheres[k] = Vector4f(s[0], s[1], s[2], s[3]);
    }
    SetCascadedShadowShaderParams(matrices.worldToShadow, matrices.cascadeCount, matrices.splitDistances, spheres,
                                  passState);
    SharedLightData& light = *entry.light->light;
    SetLightColorAndTexture(light, builtins, passState, entry.light->cookieBinding, loop.spotCookie, loop.attenuation,
                            1.0f);
    return RenderScreenSpaceShadows(camera, shadowMap, light.m_Shadows.m_Type, loop.shadowProjection,
                                    light.m_CommandBuffers, passState);
}

void RenderForwardShadowLight(ForwardShaderRenderLoop& loop, ForwardShadowLight& entry, GlobalShaderState& passState)
{
    const VisibleLight& visible = *entry.light;
    const SharedLightData& light = *visible.light;
    const bool soft = (loop.flags & ForwardShaderRenderLoop::kSoftShadows) != 0;
    SetShadowKeywords(passState.keywords, TypeOf(visible), light.m_Shadows.m_Type, loop.shadowProjection, false, soft);
    GfxDeviceInstance()->RecordViewMatrix(loop.context->worldToCamera);

    CachedShadowMap map;
    if (entry.cachedMap != nullptr)
        map = *entry.cachedMap;
    else
    {
        const ShadowMapJobHeader& job = *entry.shadowJob;
        map.shadowMap = RenderShadowMap(*entry.shadowJob, passState);
        std::copy(std::begin(job.worldToShadow), std::end(job.worldToShadow), map.worldToShadow);
        std::copy(std::begin(job.splitDistances), std::end(job.splitDistances), map.splitDistances);
        for (int k = 0; k < CachedShadowMap::kMaxCascades; ++k)
        {
            const Vector4f& s = job.splitSpheres[k];
            std::copy(&s.x, &s.x + 4, map.splitSpheres[k]);
        }
        map.cascadeCount = job.cascadeCount;
    }
    entry.shadowMap = FillTextureBinding(map.shadowMap, SheetTextureIdMode::kOwnId);
    entry.worldToShadow = map.worldToShadow[0];

    // A cached directional map was collected on screen when it was rendered.
    const bool collected = loop.screenSpaceShadows && map.shadowMap != nullptr && TypeOf(visible) == kLightDirectional;
    if (!collected)
        ClearShadowKeywords(passState.keywords);
    else if (entry.cachedMap == nullptr)
    {
        SetShadowKeywords(passState.keywords, kLightDirectional, light.m_Shadows.m_Type, loop.shadowProjection, true,
                          soft);
        map.shadowMap = RenderForwardScreenSpaceShadow(loop, entry, map.shadowMap, map, passState);
        entry.shadowMap = FillTextureBinding(map.shadowMap, SheetTextureIdMode::kOwnId);
    }
    if (entry.cachedMap == nullptr && map.shadowMap != nullptr)
        loop.context->camera->GetShadowMapCache().Insert(light.m_LightInstanceID, map);
}
} // namespace forwardshadowsdetail

namespace fshd = forwardshadowsdetail;

MinMaxAABB ForwardShadowLight::EmptyReceiverBounds()
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return MinMaxAABB(Vector3f(kInfinity, kInfinity, kInfinity), Vector3f(-kInfinity, -kInfinity, -kInfinity));
}

void ForwardShadowLight::GrowReceiverBounds(const AABB& box)
{
    receiverBounds.m_Min = geometrymath::Min(receiverBounds.m_Min, box.m_Center - box.m_Extent);
    receiverBounds.m_Max = geometrymath::Max(receiverBounds.m_Max, box.m_Center + box.m_Extent);
}

void ExpandShadowReceiverBounds(const AABB& box, const VisibleLight& light, const Matrix4x4f& worldToCamera,
                                dynamic_array<ForwardShadowLight>& others, float shadowDistance)
{
    for (ForwardShadowLight& entry : others)
    {
        if (entry.light != &light)
            continue;
        entry.GrowReceiverBounds(box);
        return;
    }
    if (fshd::TypeOf(light) != kLightDirectional && fshd::NearestViewDistance(light, worldToCamera) > shadowDistance)
        return;
    ForwardShadowLight entry;
    entry.light = &light;
    entry.GrowReceiverBounds(box);
    others.push_back(entry);
}

const VisibleLight* PrepareForwardShadows(ForwardShaderRenderLoop& loop, CameraCullingOutput& output)
{
    ShadowMapCache& cache = loop.context->camera->GetShadowMapCache();
    ForwardShadowLight& main = loop.mainShadowLight;
    if (main.light != nullptr)
        fshd::PrepareForwardShadowLight(main, output, cache);
    for (ForwardShadowLight& entry : loop.otherShadowLights)
    {
        if (entry.light != main.light)
            fshd::PrepareForwardShadowLight(entry, output, cache);
    }
    return main.cachedMap != nullptr || main.shadowJob != nullptr ? main.light : nullptr;
}

void RenderForwardShadows(ForwardShaderRenderLoop& loop, const ShadowCullingData& cullData, uint32_t extraCameraFlags,
                          GlobalShaderState& passState)
{
    ClearShadowKeywords(passState.keywords);
    const BuildSettings* build = GetBuildSettings();
    const QualitySettings* quality = GetQualitySettings();
    const bool soft = build != nullptr && quality != nullptr &&
                      SoftShadowsAllowed(build->hasShadows, build->hasSoftShadows, quality->GetCurrent().shadows,
                                         quality->GetShadowDistance());
    if (soft)
        loop.flags |= ForwardShaderRenderLoop::kSoftShadows;
    const bool anyLight = loop.mainShadowLight.light != nullptr || !loop.otherShadowLights.empty();
    if (anyLight)
        loop.flags |= ForwardShaderRenderLoop::kShadowsToRender;
    loop.screenSpaceShadows = fshd::CascadedTier();

    Camera& camera = *loop.context->camera;
    // The stable fit samples a sphere ahead of the camera, which the fade has to follow.
    const ShadowFadeCenter fade = ComputeShadowFadeCenter(
        loop.context->cameraPosition, camera.GetShadowDistance().shadowDistance, cullData, loop.shadowProjection);
    loop.shadowFade[0] = fade.distance;
    loop.shadowFade[1] = fade.fittedDistance;
    fshd::DeviceBuiltins().vectors[fshd::Names().fadeCenterAndType.BuiltinIndex()] = fade.centerAndType;

    const auto hasMap = [](const ForwardShadowLight& entry)
    { return entry.cachedMap != nullptr || entry.shadowJob != nullptr; };
    if (hasMap(loop.mainShadowLight))
        fshd::RenderForwardShadowLight(loop, loop.mainShadowLight, passState);
    for (ForwardShadowLight& entry : loop.otherShadowLights)
    {
        if (entry.light != loop.mainShadowLight.light && hasMap(entry))
            fshd::RenderForwardShadowLight(loop, entry, passState);
    }
    if (anyLight)
    {
        camera.SetupRenderWithCurrentMatrices(passState.properties, extraCameraFlags | kRenderSetsTargetAndViewport);
        ClearShadowKeywords(passState.keywords);
    }
}

void SetForwardShadowConstants(const ForwardShaderRenderLoop& loop, const VisibleLight& light,
                               const ShaderTextureInfo& binding, const Matrix4x4f& worldToShadow,
                               BuiltinShaderParamValues& builtins, GlobalShaderState& passState)
{
    if (binding.textureId == 0)
        return;
    const fshd::ShadowNames& names = fshd::Names();
    builtins.matrices[names.worldToShadow.BuiltinIndex()] = worldToShadow;
    passState.properties.SetTextureFromInfo(names.shadowMapTexture.index, &binding);
    const SharedLightData& data = *light.light;
    if (fshd::TypeOf(light) == kLightPoint)
    {
        const Vector3f p = data.m_LocalToWorld.GetPosition();
        builtins.vectors[names.lightPositionRange.BuiltinIndex()] = Vector4f(p.x, p.y, p.z, 1.0f / data.m_Range);
    }
    const Vector4f fade = ComputeShadowFadeValues(loop.context->camera->GetFar(), data.m_Shadows.m_Strength,
                                                  loop.shadowFade[0], loop.shadowFade[1]);
    builtins.vectors[names.lightShadowData.BuiltinIndex()] = fade;
    builtins.vectors[names.lightmapFade.BuiltinIndex()] = fade;
    const float u = 0.5f / binding.texelSize[2];
    const float v = 0.5f / binding.texelSize[3];
    const Vector4f offsets[4] = {Vector4f(-u, -v, 0.0f, 0.0f), Vector4f(u, -v, 0.0f, 0.0f), Vector4f(-u, v, 0.0f, 0.0f),
                                 Vector4f(u, v, 0.0f, 0.0f)};
    for (int i = 0; i < 4; ++i)
        builtins.vectors[names.shadowOffsets[i].BuiltinIndex()] = offsets[i];
}

void ApplyForwardShadowLight(const ForwardShaderRenderLoop& loop, const ForwardShadowLight& shadowLight,
                             bool directional, BuiltinShaderParamValues& builtins, GlobalShaderState& passState)
{
    const bool screenSpace = directional && loop.screenSpaceShadows;
    const VisibleLight& light = *shadowLight.light;
    SetForwardShadowConstants(loop, light, shadowLight.shadowMap, shadowLight.worldToShadow, builtins, passState);
    SetShadowKeywords(passState.keywords, fshd::TypeOf(light), light.light->m_Shadows.m_Type, loop.shadowProjection,
                      screenSpace, (loop.flags & ForwardShaderRenderLoop::kSoftShadows) != 0);
}

const ForwardShadowLight* FindForwardShadowLight(const ForwardShaderRenderLoop& loop, const VisibleLight* light)
{
    if (light == nullptr)
        return nullptr;
    if (loop.mainShadowLight.light == light)
        return &loop.mainShadowLight;
    for (const ForwardShadowLight& entry : loop.otherShadowLights)
    {
        if (entry.light == light)
            return &entry;
    }
    return nullptr;
}

void ReleaseForwardShadowJobs(ForwardShaderRenderLoop& loop)
{
    // The light's command buffers ran around its shadows: their temporaries go back with the job.
    const auto release = [](ForwardShadowLight& entry)
    {
        if (entry.shadowJob != nullptr)
        {
            entry.shadowJob->light->m_CommandBuffers.ReleaseFrameResources();
            entry.shadowJob->DropReference(kMemTempJobAlloc);
        }
        entry.shadowJob = nullptr;
    };
    release(loop.mainShadowLight);
    for (ForwardShadowLight& entry : loop.otherShadowLights)
        release(entry);
}
