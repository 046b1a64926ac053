#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Image/HDRDecodeValues.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace reflectionprobemanagerdetail
{
ReflectionProbeManager* s_Instance = nullptr;

bool IsLinear()
{
    return ActiveColorSpaceSetting() == 1;
}

int32_t FrameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

void ReleaseFreeRenderDataOnSceneChange(SceneHandle, SceneHandle)
{
    if (s_Instance != nullptr)
        s_Instance->ReleaseFreeRenderData();
}

TextureID IdOrDefault(const Texture* texture, TextureID fallback)
{
    return texture != nullptr ? texture->GetDeviceTextureId() : fallback;
}

bool RealtimeProbesEnabled()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrent().realtimeReflectionProbes;
}

// Without a global-illumination module there are no systems to wait for.
bool GlobalIlluminationUpToDate()
{
    const GlobalIlluminationInterface* gi = GetGlobalIlluminationInterface();
    return gi == nullptr || gi->AreSystemsUpToDate();
}
} // namespace reflectionprobemanagerdetail

using namespace reflectionprobemanagerdetail;

Vector3f ReflectionProbe::GetPosition() const
{
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

Texture* ReflectionProbeTexture(const ReflectionProbe& probe)
{
    switch (probe.mode)
    {
    case kReflectionProbeModeCustom:
        return PPtr<Texture>(probe.customBakedTexture).Dereference();
    case kReflectionProbeModeRealtime:
        if (Texture* target = PPtr<Texture>(probe.targetTexture).Dereference())
            return target;
        if (probe.realtimeTexture != nullptr && probe.targetValid)
            return probe.realtimeTexture;
        return PPtr<Texture>(probe.bakedTexture).Dereference();
    case kReflectionProbeModeBaked:
        return PPtr<Texture>(probe.bakedTexture).Dereference();
    default:
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Unknown probe mode: %d", int(probe.mode));
        ErrorStringObject(message, probe.instanceID);
        return nullptr;
    }
    }
}

Vector4f DefaultHDRDecode(const Texture* texture, float intensity)
{
    const bool linear = IsLinear();
    if (texture == nullptr)
        return ComputeHDRDecodeValuesScaled(0, false, linear, intensity);
    return ComputeHDRDecodeValuesScaled(texture->GetUsageMode(), linear && texture->GetStoredColorSpace() == 0, linear,
                                        intensity);
}

Vector3f ProbeBoxExtents(const ReflectionProbe& probe)
{
    const Vector3f& size = probe.boxSize;
    return Vector3f(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
}

Vector3f ProbeBoxCentre(const ReflectionProbe& probe)
{
    return probe.GetPosition() + probe.boxOffset;
}

ReflectionProbeManager* ReflectionProbeManagerInstance()
{
    return s_Instance;
}

void CreateReflectionProbeManager()
{
    if (s_Instance != nullptr)
        return;
    s_Instance = new ReflectionProbeManager();
    EngineCallbacks::Get().activeSceneChanged.Register(&ReleaseFreeRenderDataOnSceneChange);
}

void DestroyReflectionProbeManager()
{
    if (s_Instance == nullptr)
        return;
    EngineCallbacks::Get().activeSceneChanged.Unregister(&ReleaseFreeRenderDataOnSceneChange);
    delete s_Instance;
    s_Instance = nullptr;
}

ReflectionProbeManager::ReflectionProbeManager() : m_FrameData(kMemRenderer)
{
    BuildDefaultBlend();
}

ReflectionProbeManager::~ReflectionProbeManager()
{
    for (ReflectionProbe* probe : std::vector<ReflectionProbe*>(m_Probes))
        RemoveProbe(*probe);
    for (ReflectionProbeRenderData* data : m_RenderDataCache)
        data->isFree = true;
    ReleaseFreeRenderData();
    if (Camera* camera = GetProbeCamera())
        DestroyObjectChecked(camera->GetGameObjectPtr(), true);
}

void ReflectionProbeManager::AddProbe(ReflectionProbe& probe)
{
    if (!IsRegistered(probe))
        m_Probes.push_back(&probe);
}

bool ReflectionProbeManager::IsRegistered(const ReflectionProbe& probe) const
{
    return std::find(m_Probes.begin(), m_Probes.end(), &probe) != m_Probes.end();
}

void ReflectionProbeManager::RemoveProbe(ReflectionProbe& probe)
{
    const auto it = std::find(m_Probes.begin(), m_Probes.end(), &probe);
    if (it == m_Probes.end())
        return;
    m_Probes.erase(it);
    // Queued steps would otherwise reach a record its owner may free once it is no longer registered.
    const auto ofProbe = [&probe](const ReflectionProbeUpdateCommand& command) { return command.probe == &probe; };
    std::erase_if(m_ImmediateCommands, ofProbe);
    std::erase_if(m_SlicedCommands, ofProbe);
    if (probe.renderData != nullptr)
        probe.renderData->isFree = true;
    probe.renderData = nullptr;
    probe.isUpdating = false;
    probe.frameSlot = -1;
    if (probe.realtimeTexture != nullptr)
        DestroyObjectChecked(probe.realtimeTexture, true);
    probe.realtimeTexture = nullptr;
    probe.targetValid = false;
}

void ReflectionProbeManager::SetDefaultReflection(int32_t texture, float intensity)
{
    m_DefaultTexture = texture;
    m_DefaultIntensity = intensity;
    RebuildFrameData();
}

Texture* ReflectionProbeManager::GetDefaultTexture() const
{
    return PPtr<Texture>(m_DefaultTexture).Dereference();
}

Camera* ReflectionProbeManager::GetProbeCamera() const
{
    return PPtr<Camera>(m_ProbeCamera).Dereference();
}

int32_t ReflectionProbeManager::RequestUpdate(ReflectionProbe& probe, int32_t timeSlicing, int32_t targetTexture,
                                              bool force)
{
    if (!IsRegistered(probe))
    {
        // Nothing is queued for it, so nothing would ever clear an update mark set now.
        ReportMessage("Attempting to update a disabled Reflection Probe. Action will be ignored.", 0, __FILE__,
                      __LINE__, kLogScriptingWarning, probe.instanceID);
        return probe.renderId;
    }
    if (probe.isUpdating && !force)
        return probe.renderId;
    probe.isUpdating = false;
    if (probe.renderData != nullptr)
        probe.renderData->isFree = true;
    probe.renderData = nullptr;
    probe.targetTexture = targetTexture;
    probe.needsResult = true;
    using Kind = ReflectionProbeUpdateCommand::Kind;
    if (timeSlicing == kReflectionProbeNoTimeSlicing)
        Queue({&probe, kAllFaces, Kind::kCompleteUpdate});
    else
    {
        if (timeSlicing == kReflectionProbeIndividualFaces)
            for (int face = 0; face < 6; ++face)
                Queue({&probe, 1 << face, Kind::kRenderFaces});
        else
            Queue({&probe, kAllFaces, Kind::kRenderFaces});
        Queue({&probe, kAllFaces, Kind::kFirstConvolution});
        Queue({&probe, kAllFaces, Kind::kSecondConvolutionAndFinish});
        probe.isUpdating = true;
    }
    probe.renderId = FrameCount();
    return probe.renderId;
}

void ReflectionProbeManager::Queue(const ReflectionProbeUpdateCommand& command)
{
    if (!IsRegistered(*command.probe))
        return;
    if (command.kind != ReflectionProbeUpdateCommand::kCompleteUpdate)
    {
        m_SlicedCommands.push_back(command);
        return;
    }
    const bool queued = std::any_of(m_ImmediateCommands.begin(), m_ImmediateCommands.end(),
                                    [&command](const ReflectionProbeUpdateCommand& other) {
                                        return other.probe == command.probe &&
                                               other.kind == ReflectionProbeUpdateCommand::kCompleteUpdate;
                                    });
    if (!queued)
        m_ImmediateCommands.push_back(command);
    command.probe->isUpdating = true;
}

void ReflectionProbeManager::QueueEveryFrameProbes()
{
    for (ReflectionProbe* probe : std::vector<ReflectionProbe*>(m_Probes))
        if (probe->refreshMode == kReflectionProbeRefreshEveryFrame && probe->mode == kReflectionProbeModeRealtime)
            RequestUpdate(*probe, probe->timeSlicingMode, 0, false);
}

void ReflectionProbeManager::ProcessCommands()
{
    m_CachedRealtimeProbesSetting = RealtimeProbesEnabled() ? 1 : 0;
    if (m_CachedRealtimeProbesSetting == 0)
        return;
    std::vector<ReflectionProbeUpdateCommand> waiting;
    std::vector<ReflectionProbeUpdateCommand> immediate;
    immediate.swap(m_ImmediateCommands);
    const bool giUpToDate = GlobalIlluminationUpToDate();
    for (const ReflectionProbeUpdateCommand& command : immediate)
    {
        if (command.probe->refreshMode == kReflectionProbeRefreshOnAwake && !giUpToDate)
            waiting.push_back(command);
        else if (IsRegistered(*command.probe))
            Execute(command);
    }
    // Requests made while executing queue behind the ones that wait.
    waiting.insert(waiting.end(), m_ImmediateCommands.begin(), m_ImmediateCommands.end());
    m_ImmediateCommands.swap(waiting);
    if (!m_SlicedCommands.empty())
    {
        const ReflectionProbeUpdateCommand command = m_SlicedCommands.front();
        m_SlicedCommands.pop_front();
        Execute(command);
    }
}

void ReflectionProbeManager::Execute(const ReflectionProbeUpdateCommand& command)
{
    ReflectionProbe& probe = *command.probe;
    switch (command.kind)
    {
    case ReflectionProbeUpdateCommand::kRenderFaces:
        RenderFaces(probe, command.faceMask);
        break;
    case ReflectionProbeUpdateCommand::kFirstConvolution:
        Convolve(probe, false);
        break;
    case ReflectionProbeUpdateCommand::kSecondConvolutionAndFinish:
        Convolve(probe, true);
        Finish(probe);
        break;
    case ReflectionProbeUpdateCommand::kCompleteUpdate:
    {
        const RenderSettings* settings = GetRenderSettings();
        const int32_t bounces = settings != nullptr ? settings->m_ReflectionBounces : 1;
        for (int32_t bounce = 0; bounce < bounces; ++bounce)
        {
            RenderFaces(probe, kAllFaces);
            Convolve(probe, false);
            Convolve(probe, true);
            Finish(probe);
        }
        break;
    }
    }
}

void ReflectionProbeManager::BuildDefaultBlend()
{
    ReflectionProbeBlendInfo& blend = m_FrameData.defaultBlend;
    blend = ReflectionProbeBlendInfo{};
    const Texture* texture = GetDefaultTexture();
    const Vector4f hdr = DefaultHDRDecode(texture, m_DefaultIntensity);
    for (ReflectionProbeSlot& slot : blend.probes)
    {
        for (float& extent : slot.boxExtents)
            extent = INFINITY;
        slot.texture = IdOrDefault(texture, GetBuiltinBlackCubeTextureId());
        slot.hdrDecode[0] = hdr.x;
        slot.hdrDecode[1] = hdr.y;
        slot.hdrDecode[2] = hdr.z;
        slot.hdrDecode[3] = hdr.w;
    }
}

void ReflectionProbeManager::RebuildFrameData()
{
    ReflectionProbeFrameData& frame = m_FrameData;
    frame.cubeBoxes.clear();
    frame.cubeInfos.clear();
    frame.cardFrames.clear();
    frame.cardInfos.clear();
    frame.cubeBoxes.reserve(m_Probes.size());
    frame.cubeInfos.reserve(m_Probes.size());
    frame.cardFrames.reserve(m_Probes.size());
    frame.cardInfos.reserve(m_Probes.size());
    BuildDefaultBlend();
    for (ReflectionProbe* probe : m_Probes)
    {
        const Texture* texture = ReflectionProbeTexture(*probe);
        const Vector4f hdr = DefaultHDRDecode(texture, probe->intensity);
        const Vector3f position = probe->GetPosition();
        if (probe->type == kReflectionProbeTypeCube)
        {
            probe->frameSlot = int32_t(frame.cubeBoxes.size());
            frame.cubeBoxes.push_back({ProbeBoxCentre(*probe), ProbeBoxExtents(*probe)});
            frame.cubeInfos.push_back({IdOrDefault(texture, GetBuiltinBlackCubeTextureId()), hdr, position,
                                       probe->boxProjection ? 1.0f : 0.0f, probe->importance});
        }
        else if (probe->type == kReflectionProbeTypeCard)
        {
            probe->frameSlot = int32_t(frame.cardFrames.size());
            Matrix4x4f frameMatrix = Matrix4x4f::identity;
            Vector3f scale(1.0f, 1.0f, 1.0f);
            if (probe->transform != nullptr)
            {
                frameMatrix = probe->transform->GetLocalToWorldMatrixNoScale();
                scale = probe->transform->GetWorldScaleLossy();
            }
            const Vector3f right(frameMatrix.Get(0, 0), frameMatrix.Get(1, 0), frameMatrix.Get(2, 0));
            const Vector3f up(frameMatrix.Get(0, 1), frameMatrix.Get(1, 1), frameMatrix.Get(2, 1));
            const Vector3f forward(frameMatrix.Get(0, 2), frameMatrix.Get(1, 2), frameMatrix.Get(2, 2));
            frame.cardFrames.push_back({position, forward});
            frame.cardInfos.push_back({right / std::max(scale.x, 0.01f), up / std::max(scale.y, 0.01f),
                                       IdOrDefault(texture, GetDefaultTextureId(kTexDim2D)), hdr});
        }
    }
}

void ReflectionProbeManager::ReleaseFreeRenderData()
{
    std::vector<ReflectionProbeRenderData*> kept;
    for (ReflectionProbeRenderData* data : m_RenderDataCache)
    {
        if (!data->isFree)
        {
            kept.push_back(data);
            continue;
        }
        if (data->ownsTextures)
        {
            if (data->renderTarget != nullptr)
                DestroyObjectChecked(data->renderTarget, true);
            if (data->workTarget != nullptr)
                DestroyObjectChecked(data->workTarget, true);
        }
        delete data;
    }
    m_RenderDataCache.swap(kept);
}
