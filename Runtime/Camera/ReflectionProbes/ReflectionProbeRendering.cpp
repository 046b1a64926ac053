#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/Rendering/CubemapFilters.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace reflectionproberenderingdetail
{
constexpr uint32_t kHiddenHideFlags = 61;
constexpr int32_t kDefaultColorFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;
constexpr int32_t kTrilinear = 2;

int32_t s_ProbeRenderCount = 0;

// Raised for the duration of one probe render.
struct ProbeRenderScope
{
    ProbeRenderScope() { ++s_ProbeRenderCount; }
    ~ProbeRenderScope() { --s_ProbeRenderCount; }
    ProbeRenderScope(const ProbeRenderScope&) = delete;
    ProbeRenderScope& operator=(const ProbeRenderScope&) = delete;
};

// The quality level's shadow distance replaced by the probe's while it renders.
class ShadowDistanceScope
{
public:
    explicit ShadowDistanceScope(float distance) : m_Quality(GetQualitySettings())
    {
        if (m_Quality == nullptr)
            return;
        m_Saved = m_Quality->GetShadowDistance();
        m_Quality->SetShadowDistance(distance);
    }
    ~ShadowDistanceScope()
    {
        if (m_Quality != nullptr)
            m_Quality->SetShadowDistance(m_Saved);
    }
    ShadowDistanceScope(const ShadowDistanceScope&) = delete;
    ShadowDistanceScope& operator=(const ShadowDistanceScope&) = delete;

private:
    QualitySettings* m_Quality;
    float m_Saved = 0.0f;
};

bool LinearColorSpace()
{
    return ActiveColorSpaceSetting() == 1;
}

bool SupportsProbeMipMaps()
{
    const GfxDevice* device = GfxDeviceInstance();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (device == nullptr || caps == nullptr)
        return false;
    if (device->GetRenderer() == kGfxRendererOpenGLES20)
        return caps->hasMipLevelBias && caps->hasMipMaxLevel;
    return caps->shaderLevel > 20;
}

int32_t ProbeFormat(const ReflectionProbe& probe)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return probe.hdr ? kDefaultHDRFormat : kDefaultColorFormat;
    return probe.hdr ? device->ResolveDefaultHDRFormat() : device->ResolveDefaultColorFormat();
}

// The size the probe renders at: its target texture's, else its own resolution, kept within what cube
// renders take.
int32_t ProbeResolution(const ReflectionProbe& probe, bool& mipMaps)
{
    mipMaps = SupportsProbeMipMaps();
    int32_t resolution = probe.resolution;
    if (const Texture* target = PPtr<Texture>(probe.targetTexture).Dereference())
    {
        resolution = target->GetWidth();
        mipMaps = mipMaps && target->HasMipMap();
    }
    char message[256];
    if (resolution < ReflectionProbeManager::kMinResolution)
    {
        std::snprintf(message, sizeof(message),
                      "The minimum cubemap resolution is %d. The reflection probe '%s' will use this resolution "
                      "instead when baking the cubemap.",
                      ReflectionProbeManager::kMinResolution, probe.name);
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, probe.instanceID);
        resolution = ReflectionProbeManager::kMinResolution;
    }
    else if (resolution > ReflectionProbeManager::kMaxResolution)
    {
        std::snprintf(message, sizeof(message),
                      "The maximum cubemap resolution is %d. The reflection probe '%s' will use this resolution "
                      "instead when baking the cubemap.",
                      ReflectionProbeManager::kMaxResolution, probe.name);
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, probe.instanceID);
        resolution = ReflectionProbeManager::kMaxResolution;
    }
    return resolution;
}

void RenderDataKey(const ReflectionProbe& probe, int32_t resolution, uint64_t (&key)[2])
{
    struct
    {
        int64_t format;
        int32_t type;
        int32_t resolution;
        uint8_t hdr;
        int32_t colorSpace;
        uint8_t linearLDR;
    } fields;
    unsigned char bytes[8 + 4 + 4 + 1 + 4 + 1];
    fields.format = ProbeFormat(probe);
    fields.type = probe.type;
    fields.resolution = resolution;
    fields.hdr = probe.hdr ? 1 : 0;
    fields.colorSpace = ActiveColorSpaceSetting();
    fields.linearLDR = LinearColorSpace() && !probe.hdr ? 1 : 0;
    unsigned char* at = bytes;
    const auto put = [&at](const void* value, size_t size)
    {
        std::memcpy(at, value, size);
        at += size;
    };
    put(&fields.format, 8);
    put(&fields.type, 4);
    put(&fields.resolution, 4);
    put(&fields.hdr, 1);
    put(&fields.colorSpace, 4);
    put(&fields.linearLDR, 1);
    key[0] = key[1] = 0;
    SpookyHash128(bytes, sizeof(bytes), &key[0], &key[1]);
}

Vector3f ProbeScale(const ReflectionProbe& probe)
{
    return probe.transform != nullptr ? probe.transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
}

Transform* CameraTransform(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

float Quantise(float value)
{
    return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

void ApplyProbeCameraSettings(Camera& camera, const ReflectionProbe& probe)
{
    const ColorRGBAf& c = probe.backgroundColor;
    camera.m_BackGroundColor = ColorRGBAf(Quantise(c.r), Quantise(c.g), Quantise(c.b), Quantise(c.a));
    camera.SetNear(probe.nearClip);
    camera.SetFar(probe.farClip);
    camera.m_ClearFlags = uint32_t(probe.clearFlags);
    camera.m_CullingMask.m_Bits = probe.cullingMask;
    camera.m_OcclusionCulling = probe.occlusionCulling;
}
} // namespace reflectionproberenderingdetail

using namespace reflectionproberenderingdetail;

int32_t ReflectionProbeManager::GetProbeRenderCount()
{
    return s_ProbeRenderCount;
}

RenderTexture* ReflectionProbeManager::CreateProbeTexture(const ReflectionProbe& probe, int32_t resolution,
                                                          bool mipMaps) const
{
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->SetHideFlags(kHiddenHideFlags);
    texture->SetName(probe.name);
    texture->SetWidth(resolution);
    texture->SetHeight(resolution);
    texture->SetDepthFormat(0);
    texture->SetColorFormat(ProbeFormat(probe));
    texture->SetDimension(probe.type == kReflectionProbeTypeCard ? kTexDim2D : kTexDimCube);
    texture->SetSRGB(LinearColorSpace() && !probe.hdr);
    texture->SetUseMipMap(mipMaps);
    texture->SetGenerateMips(false);
    if (mipMaps)
        texture->ApplyFilterMode(kTrilinear);
    texture->CreateIfNeeded();
    return texture;
}

ReflectionProbeRenderData* ReflectionProbeManager::AcquireRenderData(ReflectionProbe& probe)
{
    if (probe.renderData != nullptr)
        return probe.renderData;
    bool mipMaps = false;
    const int32_t resolution = ProbeResolution(probe, mipMaps);
    uint64_t key[2];
    RenderDataKey(probe, resolution, key);
    for (ReflectionProbeRenderData* data : m_RenderDataCache)
        if (data->isFree && data->key[0] == key[0] && data->key[1] == key[1])
        {
            data->isFree = false;
            probe.renderData = data;
            return data;
        }
    auto* data = new ReflectionProbeRenderData;
    data->key[0] = key[0];
    data->key[1] = key[1];
    data->renderTarget = CreateProbeTexture(probe, resolution, mipMaps);
    data->workTarget = CreateProbeTexture(probe, resolution, mipMaps);
    m_RenderDataCache.push_back(data);
    probe.renderData = data;
    return data;
}

Camera& ReflectionProbeManager::EnsureProbeCamera()
{
    if (Camera* camera = GetProbeCamera())
        return *camera;
    GameObject* gameObject =
        CreateGameObjectWithHideFlags("Reflection Probes Camera", true, kHiddenHideFlags, "Camera", nullptr);
    auto* camera = static_cast<Camera*>(gameObject->GetComponentOfType(*Camera::GetStaticTypeRecord()));
    camera->SetEnabled(false);
    m_ProbeCamera = camera->GetInstanceID();
    return *camera;
}

void ReflectionProbeManager::RenderFaces(ReflectionProbe& probe, int32_t faceMask)
{
    ReflectionProbeRenderData* data = AcquireRenderData(probe);
    if (data->renderTarget == nullptr)
        return;
    const RenderSettings* settings = GetRenderSettings();
    const bool singleBounce = settings == nullptr || settings->m_ReflectionBounces == 1;
    // One bounce: probes do not see each other's reflections, only the default one.
    if (singleBounce)
    {
        const TextureID fallback = m_FrameData.defaultBlend.probes[0].texture;
        for (ReflectionProbeCubeInfo& info : m_FrameData.cubeInfos)
            info.texture = fallback;
        for (ReflectionProbeCardInfo& info : m_FrameData.cardInfos)
            info.texture = fallback;
    }
    if (probe.type == kReflectionProbeTypeCube)
        RenderCubeFaces(probe, *data->renderTarget, faceMask);
    else if (probe.type == kReflectionProbeTypeCard)
        RenderCard(probe, *data->renderTarget);
    if (singleBounce)
        RebuildFrameData();
}

void ReflectionProbeManager::RenderCubeFaces(ReflectionProbe& probe, RenderTexture& target, int32_t faceMask)
{
    Camera& camera = EnsureProbeCamera();
    target.DiscardContentsIfCreated(faceMask == kAllFaces, true);
    ProbeRenderScope rendering;
    if (Transform* transform = CameraTransform(camera))
        transform->SetPositionAndRotation(probe.GetPosition(), Quaternionf::Identity());
    ShadowDistanceScope shadows(probe.shadowDistance);
    ApplyProbeCameraSettings(camera, probe);
    camera.SetAspect(1.0f);
    camera.RenderToCubemap(&target, faceMask);
}

void ReflectionProbeManager::RenderCard(ReflectionProbe& probe, RenderTexture& target)
{
    Camera& camera = EnsureProbeCamera();
    ProbeRenderScope rendering;
    const Vector3f scale = ProbeScale(probe);
    Matrix4x4f frame = Matrix4x4f::identity;
    if (probe.transform != nullptr)
        frame = probe.transform->GetLocalToWorldMatrixNoScale();
    const Vector3f up(frame.Get(0, 1), frame.Get(1, 1), frame.Get(2, 1));
    const Vector3f forward(frame.Get(0, 2), frame.Get(1, 2), frame.Get(2, 2));
    if (Transform* transform = CameraTransform(camera))
    {
        Quaternionf rotation = Quaternionf::Identity();
        LookRotation(-forward, -up, rotation);
        transform->SetPositionAndRotation(probe.GetPosition() + forward * probe.nearClip, rotation);
    }
    ShadowDistanceScope shadows(probe.shadowDistance);
    ApplyProbeCameraSettings(camera, probe);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(std::max(scale.y, 0.01f));
    camera.SetAspect(std::max(scale.x, 0.01f) / std::max(scale.y, 0.01f));
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    camera.SetTargetBuffersFromTexture(&target);
    camera.RenderFromScript(0, nullptr, nullptr);
    camera.SetTargetBuffersFromTexture(nullptr);
    camera.SetOrthographic(false);
}

void ReflectionProbeManager::Convolve(ReflectionProbe& probe, bool second)
{
    // Without mip levels there is nothing to blur into.
    ReflectionProbeRenderData* data = probe.renderData;
    if (data == nullptr || data->renderTarget == nullptr || !data->renderTarget->HasMipMap() ||
        probe.type != kReflectionProbeTypeCube)
        return;
    if (second)
        CubeCopyBlur(data->renderTarget, data->workTarget, kCubeCopyBlurSkipPreCopy, kAllFaces, 2, -1, true);
    else
        CubeCopyBlur(data->renderTarget, data->workTarget, kCubeCopyBlurSkipPreCopy, kAllFaces, 1, 1, false);
}

namespace reflectionproberenderingdetail
{
// A cube result is copied face by face and level by level; a card's is one flat image.
void CopyResult(RenderTexture& result, RenderTexture& destination, ReflectionProbeType type)
{
    if (type == kReflectionProbeTypeCube)
        CubeBlend(&result, &result, &destination, 0.0f);
    else if (GlobalShaderState* global = GlobalShaderStateInstance())
        BlitCopy(*global, &result, &destination);
}
} // namespace reflectionproberenderingdetail

void ReflectionProbeManager::Finish(ReflectionProbe& probe)
{
    RenderTexture* result = probe.renderData != nullptr ? probe.renderData->renderTarget : nullptr;
    if (Texture* target = PPtr<Texture>(probe.targetTexture).Dereference())
    {
        if (auto* destination = dynamic_cast<RenderTexture*>(target); destination != nullptr && result != nullptr)
            CopyResult(*result, *destination, probe.type);
        if (probe.realtimeTexture != nullptr)
            DestroyObjectChecked(probe.realtimeTexture, true);
        probe.realtimeTexture = nullptr;
    }
    else
    {
        if (probe.realtimeTexture == nullptr)
        {
            bool mipMaps = false;
            const int32_t resolution = ProbeResolution(probe, mipMaps);
            probe.realtimeTexture = CreateProbeTexture(probe, resolution, mipMaps);
        }
        if (result != nullptr)
            CopyResult(*result, *probe.realtimeTexture, probe.type);
    }
    probe.targetValid = true;
    probe.isUpdating = false;
    const TimeManager* time = GetTimeManager();
    probe.lastUpdateFrame = time != nullptr ? time->GetFrameCount() : 0;
    RebuildFrameData();
    probe.needsResult = false;
    if (probe.renderData != nullptr)
        probe.renderData->isFree = true;
    probe.renderData = nullptr;
}
