#include "Runtime/Camera/Shadows/PrepareShadowMapJob.h"

#include <algorithm>
#include <limits>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Camera/Shadows/ShadowMapSize.h"
#include "Runtime/Camera/Shadows/ShadowSetupJob.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"

namespace prepareshadowmapjobdetail
{
bool IsEmpty(const MinMaxAABB& box)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Vector3f& min = box.m_Min;
    const Vector3f& max = box.m_Max;
    return (min.x == kInfinity && min.y == kInfinity && min.z == kInfinity) ||
           (max.x == -kInfinity && max.y == -kInfinity && max.z == -kInfinity);
}

void RunSetupJob(void* userData)
{
    ShadowSetupJob(*static_cast<ShadowMapJobHeader*>(userData));
}

const QualitySetting& CurrentQuality()
{
    // Without quality settings every shadow setting is the first level's.
    static const QualitySetting kFallback;
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrent() : kFallback;
}

bool CascadedTier(const GraphicsCaps& caps)
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->GetTierSettings(caps.graphicsTier).useCascadedShadowMaps;
}
} // namespace prepareshadowmapjobdetail

namespace psmj = prepareshadowmapjobdetail;

std::optional<ShadowMapFormat> SelectCubeShadowMapFormat(const GraphicsCaps& caps)
{
    if (caps.isOpenGLES)
    {
        if (caps.supportsRenderTextureFormat[kShadowMapFormatRGBA32])
            return kShadowMapFormatRGBA32;
        return std::nullopt;
    }
    for (ShadowMapFormat format : {kShadowMapFormatRFloat, kShadowMapFormatRGFloat, kShadowMapFormatRHalf})
    {
        if (caps.supportsRenderTextureFormat[format])
            return format;
    }
    return std::nullopt;
}

ShadowMapFormat SelectFlatShadowMapFormat(const GraphicsCaps& caps)
{
    return caps.supportsRenderTextureFormat[kShadowMapFormatShadowMap] ? kShadowMapFormatShadowMap
                                                                       : kShadowMapFormatDepth;
}

ShadowMapJobHeader* PrepareShadowMapJob(CameraCullingOutput& output, const VisibleLight& light,
                                        const MinMaxAABB& receiverBounds)
{
    if (psmj::IsEmpty(receiverBounds) || light.light == nullptr || light.shadowIndex < 0 ||
        size_t(light.shadowIndex) >= output.shadowedLights.size())
        return nullptr;
    ShadowedLightRecord& record = output.shadowedLights[size_t(light.shadowIndex)];
    WaitForJobGroup(record.casterCullingFence);
    EngineCallbacks::Get().renderersCulled.Invoke(record.casters, output.sources);
    InvokeShadowCasterCallbacks(record.casters, output.shadowCullData, *light.light);

    SharedLightData& lightData = *light.light;
    const ShadowCullingData& camera = output.shadowCullData;
    ShadowMapJobHeader* header = ShadowMapJobHeader::Create(lightData, receiverBounds, camera);
    if (header == nullptr)
        return nullptr;

    const QualitySetting& quality = psmj::CurrentQuality();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const auto lightType = static_cast<LightType>(lightData.m_Type);
    header->customResolution = lightData.m_Shadows.m_CustomResolution;
    header->resolutionShift = ComputeShadowResolutionShift(lightData.m_Shadows.m_Resolution, quality.shadowResolution);

    header->cascadedTier = psmj::CascadedTier(caps);
    header->cascadeCount =
        ComputeShadowCascadeCount(lightType, camera.orthographic, header->cascadedTier, quality.shadowCascades);
    const ShadowSplitDistances splits =
        ComputeShadowSplitDistances(header->cascadeCount, camera.nearClip, camera.shadowDistance,
                                    quality.shadowCascade2Split, quality.shadowCascade4Split);
    std::copy(std::begin(splits.distances), std::end(splits.distances), header->splitDistances);
    std::copy(std::begin(splits.fractions), std::end(splits.fractions), header->splitFractions);

    header->projectionMode =
        quality.shadowProjection == kShadowProjectionStableFit ? kShadowProjectionStableFit : kShadowProjectionCloseFit;
    if (header->projectionMode == kShadowProjectionStableFit)
    {
        header->stableFitProjection = camera.shadowRangeProjection;
        header->stableFitCameraToWorld = camera.cameraToWorld;
    }

    const BuildSettings* build = GetBuildSettings();
    header->buildHasShadows = build != nullptr && build->hasShadows;
    header->buildHasSoftShadows = build != nullptr && build->hasSoftShadows;
    header->qualityShadows = quality.shadows;
    header->shadowDistance = quality.shadowDistance;
    header->nearPlaneOffset = quality.shadowNearPlaneOffset;

    RenderNodeExtraction* extraction =
        BeginRenderNodeExtraction(header->casterNodes, output.sources, record.casters, kBuildShadowCasters);
    if (extraction == nullptr)
    {
        header->DropReference(kMemTempJobAlloc);
        return nullptr;
    }

    Vector2f projected(light.screenRects[0].width, light.screenRects[0].height);
    if (camera.stereo)
    {
        projected.x = std::max(projected.x, light.screenRects[1].width);
        projected.y = std::max(projected.y, light.screenRects[1].height);
    }
    const int32_t size =
        CalculateShadowMapSize(camera, lightType, projected, header->resolutionShift, header->customResolution);
    header->width = size;
    header->height = size;

    if (lightType == kLightPoint)
    {
        const std::optional<ShadowMapFormat> format =
            caps.hasRenderToCubemap ? SelectCubeShadowMapFormat(caps) : std::nullopt;
        if (!format)
        {
            FinishRenderNodeExtraction(extraction);
            header->DropReference(kMemTempJobAlloc);
            return nullptr;
        }
        header->format = *format;
        header->cube = true;
    }
    else
    {
        if (lightType == kLightDirectional && header->cascadeCount == 2)
            header->height = size / 2;
        header->format = SelectFlatShadowMapFormat(caps);
        header->cube = false;
    }

    if (!FinishRenderNodeExtraction(extraction))
    {
        header->DropReference(kMemTempJobAlloc);
        return nullptr;
    }

    header->reversedDepth = caps.usesReversedDepth;
    ScheduleJob(header->setupFence, &psmj::RunSetupJob, header, kJobFlagNoDependency);
    return header;
}
