#include "Runtime/GI/EnlightenRuntimeManager.h"

#include "Platform/Enlighten/SolverObjects.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/HexText.h"
#include "Runtime/GI/Enlighten/GIWorkerThreadCount.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/TessalyScene.h"
#include "Runtime/Settings/BuildSettings.h"

namespace
{
constexpr float kSynchronisedInputLightingThreshold = 0.2f;

bool IsZero(const Hash128& hash)
{
    return hash == Hash128();
}
} // namespace

EnlightenRuntimeManager::EnlightenRuntimeManager(int processorCount) : m_ProcessorCount(processorCount)
{
    m_WorkerProperties.m_Mode = 1;
    m_WorkerProperties.m_IndirectOutputScale = 1.0f;
    m_WorkerProperties.m_BounceScale = 0.9f;
    m_WorkerProperties.m_TemporalCoherenceThreshold = 1.0f;
    m_WorkerProperties.m_InputLightingThreshold = 0.0625f;
    m_WorkerProperties.m_UpdateRate = 1.0f;
    m_WorkerProperties.m_Flags[2] = 1;
    m_WorkerProperties.m_Flags[3] = 1;
    m_WorkerProperties.m_UpdateProbeSets = 1;
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    if (LightProbes* probes = CurrentLightProbes())
        probes->DetachRealtimeProbeData(&m_ProbeOutput);
    if (m_UpdateManager != nullptr)
    {
        SyncSystems({}, true);
        SyncProbeSets({}, true);
        // The last update lets whatever was queued take effect before the worker goes.
        m_UpdateManager->RunUpdate();
        m_UpdateManager->Release();
    }
    m_AtlasTextures.ReleaseAll();
}

bool EnlightenRuntimeManager::IsRealtimeEnabled() const
{
    if (m_ForceRealtime)
        return true;
    const GISettings* settings = GetGISettings();
    return settings != nullptr && settings->m_EnableRealtimeLightmaps;
}

bool EnlightenRuntimeManager::RequestRendererAlbedoUpdate(int32_t rendererInstanceID)
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    if (settings == nullptr)
        return false;
    const Hash128 system = settings->GetSceneMapping().GetRendererInputSystemHash(rendererInstanceID);
    if (IsZero(system))
        return false;
    m_AlbedoRequests.push_back(system);
    return true;
}

void EnlightenRuntimeManager::UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& emission)
{
    SetRendererEmission(renderer.GetInstanceID(), emission);
}

std::string EnlightenRuntimeManager::SceneGIDataPath(const std::string& scenePath)
{
    const size_t slash = scenePath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : scenePath.substr(0, slash);
    std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return (folder.empty() ? std::string("GI") : folder + "/GI") + "/" + name;
}

void EnlightenRuntimeManager::LoadSceneGI(const TessalyScene& scene)
{
    std::string scenePath = scene.GetPath();
    if (scene.GetBuildIndex() != -1)
        if (const BuildSettings* build = GetBuildSettings())
            scenePath = build->GetScenePathAt(scene.GetBuildIndex());
    LoadGIData(SceneGIDataPath(scenePath));
}

void EnlightenRuntimeManager::SceneLoaded(int32_t sceneHandle)
{
    const RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    if (const TessalyScene* scene = scenes != nullptr ? scenes->FindSceneByHandle(sceneHandle) : nullptr)
        LoadSceneGI(*scene);
}

void EnlightenRuntimeManager::RealtimeSystemsChanged()
{
    LoadGIData(m_DataPath);
}

void EnlightenRuntimeManager::LoadGIData(const std::string& path)
{
    m_DataPath = path;
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
    std::vector<Hash128> wantedSystems, wantedProbeSets;
    if (const LightmapSettings* settings = LightmapSettingsInstance())
    {
        settings->GetSceneMapping().GetRadiositySystemHashes(wantedSystems);
        settings->GetSceneMapping().GetProbesetHashes(wantedProbeSets);
    }
    LightProbes* probes = CurrentLightProbes();
    if (probes != nullptr)
        probes->RebuildProbeSetIndex();
    const EngineString folder(path.c_str());
    m_Data.LoadSystemsData(folder, wantedSystems);
    m_Data.LoadProbeSetsData(folder, wantedProbeSets);
    ResizeProbeOutput(probes != nullptr ? size_t(probes->ProbeCount()) : 0);
    // The solver and its threads come with the first scene that has GI data.
    if (m_UpdateManager == nullptr && (!wantedSystems.empty() || !wantedProbeSets.empty()))
        RecreateUpdateManager();
    if (m_UpdateManager != nullptr)
    {
        SyncSystems(wantedSystems, true);
        SyncProbeSets(wantedProbeSets, true);
    }
    m_Data.FoldNewlyLoaded();
    // Whatever the solver held of the unwanted data was removed and flushed above.
    m_Data.UnloadUnwanted(wantedSystems, wantedProbeSets);
    RegisterLoaded();
    if (probes != nullptr)
        probes->SetRealtimeProbeData(&m_ProbeOutput);
    if (IsRealtimeEnabled())
    {
        RequestAllAlbedoUpdates();
        // All ones never equals an environment's hash: the next update sends the environment.
        for (uint8_t& byte : m_EnvironmentHash.bytes)
            byte = 0xff;
    }
    PublishRealtimeLightmaps();
}

void EnlightenRuntimeManager::ResizeProbeOutput(size_t probeCount)
{
    if (probeCount == m_ProbeOutput.coefficients.size())
        return;
    // The solver's probe sets write into the old coefficients: they leave the solver before the
    // coefficients move, and the registration that follows places them anew.
    if (m_UpdateManager != nullptr)
    {
        SyncProbeSets({}, false);
        m_UpdateManager->FlushCommands();
    }
    SphericalHarmonicsL2 zero = {};
    m_ProbeOutput.coefficients.resize(0);
    m_ProbeOutput.coefficients.resize_fill(probeCount, zero);
}

void EnlightenRuntimeManager::RecreateUpdateManager()
{
    if (m_UpdateManager != nullptr)
    {
        SyncSystems({}, false);
        SyncProbeSets({}, false);
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    m_Lights.Clear();
    m_EnvironmentHash = Hash128();
    m_OutputsReadyAtUpdate = 0;
    m_UploadedAtUpdate = 0;
    m_WorkerCount = GetGIWorkerThreadCount(m_ProcessorCount);
    m_UpdateManager = HLRTManager::Create(HLRTThreadGroup::Create(m_WorkerCount));
    if (m_UpdateManager == nullptr)
        return;
    SyncWorkerProperties(true);
    RegisterLoaded();
}

void EnlightenRuntimeManager::SyncWorkerProperties(bool force)
{
    const GISettings* settings = GetGISettings();
    const float bounce = settings != nullptr ? settings->m_BounceScale : 1.0f;
    const float indirect = settings != nullptr ? settings->m_IndirectOutputScale : 1.0f;
    const float coherence = settings != nullptr ? settings->m_TemporalCoherenceThreshold : 1.0f;
    Enlighten::UpdateManagerWorkerProperties& properties = m_WorkerProperties;
    if (!force && bounce == properties.m_BounceScale && indirect == properties.m_IndirectOutputScale &&
        coherence == properties.m_TemporalCoherenceThreshold && properties.m_PropertiesDirty == 0 &&
        properties.m_Mode == 2)
        return;
    properties.m_InputLightingThreshold = kSynchronisedInputLightingThreshold;
    properties.m_PropertiesDirty = 0;
    properties.m_BounceScale = bounce;
    properties.m_IndirectOutputScale = indirect;
    properties.m_TemporalCoherenceThreshold = coherence;
    properties.m_Mode = 2;
    m_UpdateManager->EnqueueWorkerProperties(properties);
    m_UpdateManager->EnqueueSetUpdateCounters(-1);
}

void EnlightenRuntimeManager::PublishRealtimeLightmaps()
{
    LightmapSettings* settings = LightmapSettingsInstance();
    if (settings == nullptr)
        return;
    const EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    dynamic_array<RealtimeLightmapTextureIDs> textures(kMemGI);
    RealtimeLightmapTextureIDs black;
    for (TextureID& texture : black.textures)
        texture = LightmapSettings::TextureIDOrBlack(nullptr);
    if (!textures.resize_fill(mapping.m_SystemAtlases.size(), black))
        return;
    for (size_t i = 0; i < mapping.m_SystemAtlases.size(); ++i)
    {
        if (const GIAtlasTextureRecord* record = m_AtlasTextures.Find(mapping.m_SystemAtlases[i].atlasHash))
        {
            for (int slot = 0; slot < GIAtlasTextureRecord::kSlotCount; ++slot)
            {
                const int32_t id = record->m_TextureIDs[slot];
                textures[i].textures[slot] =
                    LightmapSettings::TextureIDOrBlack(id != 0 ? PPtr<Texture2D>(id).Dereference() : nullptr);
            }
            continue;
        }
        // No system's output is bound to this atlas: it gets the black texture.
        const int32_t first = mapping.m_SystemAtlases[i].firstSystemId;
        if (first >= 0 && size_t(first) < mapping.m_Systems.size())
        {
            const EnlightenSystemInformation& system = mapping.m_Systems[size_t(first)];
            const std::string message = FormatToString("GI output for inputsystem: %s (%s) is missing.",
                                                       FormatHash128Hex(system.inputSystemHash.bytes).c_str(),
                                                       FormatHash128Hex(system.radiositySystemHash.bytes).c_str());
            WarningString(message.c_str());
        }
    }
    settings->SetRealtimeLightmapTextureIDs(textures.data(), textures.size());
}

void EnlightenRuntimeManager::Update()
{
    if (!IsRealtimeEnabled() || m_UpdateManager == nullptr)
        return;
    if (GetGIWorkerThreadCount(m_ProcessorCount) != m_WorkerCount)
        RecreateUpdateManager();
    if (m_UpdateManager == nullptr || (m_UpdateManager->IsBusy() && !m_SynchronousUpdate))
        return;
    if (!m_SynchronousUpdate)
        UploadFinishedOutputs();
    ProcessAlbedoRequests();
    SyncEnvironment();
    SyncLights();
    SyncWorkerProperties(false);
    IssueAlbedoUpdates();
    if (!m_SynchronousUpdate)
    {
        m_UpdateManager->RunUpdate();
        ++m_UpdateCount;
        return;
    }
    m_UpdateManager->EnqueueSetUpdateCounters(1);
    bool pending = true;
    while (pending)
    {
        m_UpdateManager->RunUpdate();
        ++m_UpdateCount;
        m_UpdateManager->FlushCommands();
        pending = false;
        for (const auto& [guid, system] : m_SystemsByGuid)
            pending = pending || system->GetUpdateCounter() > 0;
    }
    UploadFinishedOutputs();
}

void EnlightenRuntimeManager::UploadFinishedOutputs()
{
    // Not busy: no update is writing texels while they are read here.
    const uint64_t finished = m_UpdateManager->GetUpdateCount();
    if (finished > m_UploadedAtUpdate)
        m_AtlasTextures.MarkOutputsChanged();
    const bool uploaded = m_AtlasTextures.UploadChanged();
    if (uploaded)
        ++m_TextureUploadCount;
    m_UploadedAtUpdate = finished;
    m_AtlasTextures.ReleaseUnreferenced();
    bool probesChanged = false;
    for (const auto& [guid, probeSet] : m_ProbeSetsByGuid)
        probesChanged = probeSet->TakeOutputChanged() || probesChanged;
    if (uploaded || probesChanged)
    {
        if (RealtimeGIOutputListener* listener = GetRealtimeGIOutputListener())
            listener->RealtimeGIOutputChanged();
    }
    if (probesChanged)
        EngineCallbacks::Get().lightingDataChanged.Invoke();
}

bool EnlightenRuntimeManager::AreOutputsReady() const
{
    // Every system added has been solved by an update asked for after its addition, and uploaded.
    return m_UpdateManager == nullptr || m_UploadedAtUpdate >= m_OutputsReadyAtUpdate;
}
