#include "Runtime/Graphics/Renderer/LightmapSettings.h"

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Graphics/Renderer/LightmapSettingsTransfer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/SceneRenderers.h"
#include "Runtime/Image/HDRDecodeValues.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/TessalyScene.h"
#include "Runtime/Serialize/AwakeQueue.h"

ClassTypeRecord LightmapSettings::s_TypeRecord;

namespace lightmapsettingsdetail
{
constexpr int32_t kActiveColorSpaceGamma = 0;
constexpr int32_t kActiveColorSpaceLinear = 1;
// Besides the additive load, the other load mode that adds a scene beside those loaded.
constexpr int kOtherAdditiveLoadMode = 5;

bool IsSpecialIndex(uint16_t index)
{
    return index >= LightmapSettings::kFirstSpecialIndex;
}

// Moves index by delta when it lies at or past first and is no special value. An index read from a file
// may lie past its scene's lightmaps; one the move would carry out of the 16 bits or onto a special value
// (where it would name another scene's lightmap or mean "off") names no lightmap instead.
void ShiftIndex(uint16_t& index, const LightmapIndexShift& shift)
{
    if (IsSpecialIndex(index) || index < shift.first)
        return;
    const int32_t moved = int32_t(index) + shift.delta;
    index =
        moved >= 0 && moved < LightmapSettings::kFirstSpecialIndex ? static_cast<uint16_t>(moved) : uint16_t(0xFFFF);
}

// The realtime GI scene mapping's packed answer: -1 moves nothing.
LightmapIndexShift UnpackAtlasShift(int64_t packed)
{
    if (packed == -1)
        return LightmapIndexShift();
    const uint64_t bits = static_cast<uint64_t>(packed);
    return LightmapIndexShift{static_cast<uint32_t>(bits & 0xFFFFFFFFu), static_cast<int32_t>(bits >> 32)};
}

LightmapSettings* SceneLightmapSettings(int32_t sceneHandle)
{
    const RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    const TessalyScene* scene = scenes != nullptr ? scenes->FindSceneByHandle(sceneHandle) : nullptr;
    if (scene == nullptr)
        return nullptr;
    return PPtr<LightmapSettings>(scene->GetSceneManagerID(kLightmapSettingsManager)).Dereference();
}

// The objects a load brought that still exist: an awake may have destroyed some.
void OnIntegratedScene(SceneHandle sceneHandle, LoadSceneOperationData* data, int loadMode)
{
    std::vector<Object*> loaded;
    if (data != nullptr && data->awakeQueue != nullptr)
    {
        for (int bucket = 0; bucket < AwakeQueue::kBucketCount; bucket++)
            for (const AwakeQueue::Item& item : data->awakeQueue->Bucket(bucket))
                if (Object* object = InstanceIDToObjectThreadSafe(item.instanceID, 0))
                    loaded.push_back(object);
    }
    LightmapSettings::OnSceneLoaded(sceneHandle, loaded, loadMode);
}

void OnUnloadingScene(SceneHandle sceneHandle)
{
    LightmapSettings::OnSceneUnloaded(sceneHandle);
}

void OnActiveSceneChanged(SceneHandle previous, SceneHandle current)
{
    LightmapSettings::OnActiveSceneChanged(SceneLightmapSettings(previous), SceneLightmapSettings(current));
}
} // namespace lightmapsettingsdetail

namespace lsd = lightmapsettingsdetail;

void LightmapSettings::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<LightmapSettings>(&LevelGameManager::s_TypeRecord, kClassID,
                                                                             "LightmapSettings", "", false);
    registration.staticInitialize = &LightmapSettings::InitializeClass;
    registration.staticCleanup = &LightmapSettings::CleanupClass;
    GetTypeRegistry().RegisterClass(registration);
}

void LightmapSettings::InitializeClass()
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Register(&lsd::OnIntegratedScene);
    callbacks.unloadingScene.Register(&lsd::OnUnloadingScene);
    callbacks.activeSceneChanged.Register(&lsd::OnActiveSceneChanged);
}

void LightmapSettings::CleanupClass()
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Unregister(&lsd::OnIntegratedScene);
    callbacks.unloadingScene.Unregister(&lsd::OnUnloadingScene);
    callbacks.activeSceneChanged.Unregister(&lsd::OnActiveSceneChanged);
}

LightmapSettings::LightmapSettings(MemLabel label, ObjectCreationMode creationMode)
    : LevelGameManager(label, creationMode), m_SharedData(SharedLightmapSettingsData::Create())
{
}

LightmapSettings::~LightmapSettings()
{
    m_SharedData->DropReference(kMemDefault);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(LightmapSettings)

void LightmapSettings::AwakeAfterLoad(AwakeMode awakeMode)
{
    LevelGameManager::AwakeAfterLoad(awakeMode);
    RebuildLightmapTextureIDs();
}

void LightmapSettings::ResetToDefaults()
{
    m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;
    m_GISettings = GISettings();
}

void LightmapSettings::UpgradeStoredData(SafeReadTransfer& transfer)
{
    if (transfer.IsStoredVersionAtMost(3))
        m_SharedData->m_LightmapsMode = kDirectionalLightmapsMode;
    if (transfer.IsStoredVersionAtMost(1))
        m_GISettings.m_EnableBakedLightmaps = true;
}

void LightmapSettings::UnshareSharedData()
{
    if (m_SharedData->IsSoleReference())
        return;
    SharedLightmapSettingsData* copy = SharedLightmapSettingsData::CreateCopy(*m_SharedData);
    m_SharedData->DropReference(kMemDefault);
    m_SharedData = copy;
}

void LightmapSettings::SetLightmapsMode(int32_t mode)
{
    UnshareSharedData();
    m_SharedData->m_LightmapsMode = mode;
}

SharedLightmapSettingsData* LightmapSettings::AcquireSharedData()
{
    m_SharedData->AddReference();
    return m_SharedData;
}

TextureID LightmapSettings::TextureIDOrBlack(const Texture2D* texture)
{
    return texture != nullptr ? texture->GetDeviceTextureId() : GetBuiltinBlackTextureId();
}

void LightmapSettings::RebuildLightmapTextureIDs()
{
    UnshareSharedData();
    dynamic_array<LightmapTextureIDs>& ids = m_SharedData->m_LightmapTextureIDs;
    ids.clear();
    if (!ids.resize(m_Lightmaps.size(), true))
        return;
    for (size_t i = 0; i < m_Lightmaps.size(); i++)
    {
        ids[i].lightmap = TextureIDOrBlack(m_Lightmaps[i].m_Lightmap.Dereference());
        ids[i].indirectLightmap = TextureIDOrBlack(m_Lightmaps[i].m_IndirectLightmap.Dereference());
    }
}

void LightmapSettings::SetRealtimeLightmapTextureIDs(const RealtimeLightmapTextureIDs* textures, size_t count)
{
    UnshareSharedData();
    if (count == 0 || textures == nullptr)
        m_SharedData->m_RealtimeLightmapTextureIDs.clear();
    else
        m_SharedData->m_RealtimeLightmapTextureIDs.assign(textures, textures + count);
}

Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    const Texture2D* first = m_Lightmaps.empty() ? nullptr : m_Lightmaps[0].m_Lightmap.Dereference();
    if (first == nullptr)
        return ComputeHDRDecodeValues(0, false);
    const bool linear = ActiveColorSpaceSetting() == lsd::kActiveColorSpaceLinear && first->GetStoredColorSpace() == 1;
    return ComputeHDRDecodeValues(first->GetUsageMode(), linear);
}

Vector4f LightmapSettings::GetRealtimeLightmapDecodeValues() const
{
    const float exponent = ActiveColorSpaceSetting() == lsd::kActiveColorSpaceGamma ? 0.45454547f : 1.0f;
    return Vector4f(5.0f, exponent, 0.0f, 0.0f);
}

bool LightmapSettings::CanAppendLightmaps(size_t held, size_t added)
{
    return held + added <= size_t(kMaxLightmaps);
}

bool LightmapSettings::AppendLightmaps(int32_t sceneHandle, const dynamic_array<LightmapData>& lightmaps)
{
    if (lightmaps.empty())
        return true;
    if (!CanAppendLightmaps(m_Lightmaps.size(), lightmaps.size()))
    {
        ErrorString(FormatToString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ",
                                   int(lightmaps.size()), int(kMaxLightmaps))
                        .c_str());
        return false;
    }
    const size_t first = m_Lightmaps.size();
    if (!m_Lightmaps.resize(first + lightmaps.size()))
        return false;
    if (!EnlightenSceneMapping::AddSceneRange(m_LightmapSceneRanges, sceneHandle, int32_t(first),
                                              int32_t(lightmaps.size())))
    {
        m_Lightmaps.resize(first);
        return false;
    }
    std::copy(lightmaps.begin(), lightmaps.end(), m_Lightmaps.begin() + first);
    RebuildLightmapTextureIDs();
    return true;
}

LightmapIndexShift LightmapSettings::RemoveSceneLightmaps(int32_t sceneHandle)
{
    const int found = EnlightenSceneMapping::FindSceneRange(m_LightmapSceneRanges, sceneHandle);
    if (found < 0)
        return LightmapIndexShift();
    const EnlightenSceneRange range = m_LightmapSceneRanges[size_t(found)];
    // The ranges are this manager's own, but they stay within the list whatever they hold.
    const size_t first = std::min(size_t(std::max(range.firstSystem, 0)), m_Lightmaps.size());
    const size_t count = std::min(size_t(std::max(range.systemCount, 0)), m_Lightmaps.size() - first);
    std::copy(m_Lightmaps.begin() + first + count, m_Lightmaps.end(), m_Lightmaps.begin() + first);
    m_Lightmaps.resize(m_Lightmaps.size() - count);
    std::copy(m_LightmapSceneRanges.begin() + found + 1, m_LightmapSceneRanges.end(),
              m_LightmapSceneRanges.begin() + found);
    m_LightmapSceneRanges.resize(m_LightmapSceneRanges.size() - 1);
    for (size_t i = size_t(found); i < m_LightmapSceneRanges.size(); i++)
        m_LightmapSceneRanges[i].firstSystem -= int32_t(count);
    RebuildLightmapTextureIDs();
    if (size_t(found) == m_LightmapSceneRanges.size())
        return LightmapIndexShift();
    return LightmapIndexShift{uint32_t(first + count), -int32_t(count)};
}

void LightmapSettings::OnSceneLoaded(int32_t sceneHandle, std::span<Object* const> loadedObjects, int loadMode)
{
    LightmapSettings* active = LightmapSettingsInstance();
    if (active == nullptr)
        return;
    if (loadMode == kLoadSceneAdditive || loadMode == lsd::kOtherAdditiveLoadMode)
        active->MergeLoadedScene(sceneHandle, loadedObjects);
    else
    {
        active->m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
        if (!active->m_Lightmaps.empty())
        {
            active->m_LightmapSceneRanges.clear();
            EnlightenSceneMapping::AddSceneRange(active->m_LightmapSceneRanges, sceneHandle, 0,
                                                 int32_t(active->m_Lightmaps.size()));
        }
    }
    if (GlobalIlluminationInterface* gi = GetGlobalIlluminationInterface())
        gi->SceneLoaded(sceneHandle);
}

void LightmapSettings::MergeLoadedScene(int32_t sceneHandle, std::span<Object* const> loadedObjects)
{
    const auto own = std::find_if(loadedObjects.begin(), loadedObjects.end(),
                                  [](const Object* object)
                                  { return object != nullptr && object->IsDerivedFrom(*GetStaticTypeRecord()); });
    if (own == loadedObjects.end())
        return;
    LightmapSettings& loaded = static_cast<LightmapSettings&>(**own);
    const bool hasRealtimeSystems = !loaded.m_EnlightenSceneMapping.m_Systems.empty();
    if (loaded.m_Lightmaps.empty() && !hasRealtimeSystems)
        return;

    if (loaded.GetLightmapsMode() != GetLightmapsMode())
    {
        const char* current = LightmapsModeName(GetLightmapsMode());
        WarningString(FormatToString("The loaded level has a different lightmaps mode than the current one. Current: "
                                     "%s. Loaded: %s. Will use: %s.",
                                     current, LightmapsModeName(loaded.GetLightmapsMode()), current)
                          .c_str());
    }

    // The limit is checked before any index moves: a refused append leaves the loaded renderers as they are.
    const bool appendsLightmaps = CanAppendLightmaps(m_Lightmaps.size(), loaded.m_Lightmaps.size());
    const int32_t staticOffset = appendsLightmaps ? int32_t(m_Lightmaps.size()) : 0;
    const int32_t realtimeOffset = int32_t(m_EnlightenSceneMapping.m_SystemAtlases.size());
    if (staticOffset != 0 || realtimeOffset != 0)
    {
        for (Object* object : loadedObjects)
        {
            if (object == nullptr || !object->IsDerivedFrom(*Renderer::GetStaticTypeRecord()))
                continue;
            RendererData& data = static_cast<Renderer*>(object)->m_RendererData;
            lsd::ShiftIndex(data.lightmapIndex, LightmapIndexShift{0, staticOffset});
            lsd::ShiftIndex(data.dynamicLightmapIndex, LightmapIndexShift{0, realtimeOffset});
        }
    }
    AppendLightmaps(sceneHandle, loaded.m_Lightmaps);

    if (hasRealtimeSystems)
    {
        if (loaded.m_EnlightenSceneMapping.m_SceneRanges.empty())
            loaded.m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
        m_EnlightenSceneMapping.AppendScene(sceneHandle, loaded.m_EnlightenSceneMapping);
    }
}

void LightmapSettings::OnSceneUnloaded(int32_t sceneHandle)
{
    LightmapSettings* active = LightmapSettingsInstance();
    if (active == nullptr)
        return;
    LightmapIndexShift realtime;
    const int range = active->m_EnlightenSceneMapping.FindSceneRange(sceneHandle);
    if (range >= 0)
    {
        realtime = lsd::UnpackAtlasShift(active->m_EnlightenSceneMapping.RemoveScene(range));
        if (GlobalIlluminationInterface* gi = GetGlobalIlluminationInterface())
            gi->RealtimeSystemsChanged();
    }
    const LightmapIndexShift baked = active->RemoveSceneLightmaps(sceneHandle);
    if (baked.delta == 0 && realtime.delta == 0)
        return;
    dynamic_array<Renderer*> renderers(kMemTempAlloc);
    CollectSceneRenderers(renderers);
    for (Renderer* renderer : renderers)
    {
        lsd::ShiftIndex(renderer->m_RendererData.lightmapIndex, baked);
        lsd::ShiftIndex(renderer->m_RendererData.dynamicLightmapIndex, realtime);
    }
}

void LightmapSettings::OnActiveSceneChanged(LightmapSettings* previous, LightmapSettings* current)
{
    if (current == nullptr || previous == nullptr)
        return;
    if (current != previous)
        current->TakeOverFrom(*previous);
    else
    {
        current->RebuildLightmapTextureIDs();
        const dynamic_array<RealtimeLightmapTextureIDs> realtime = current->m_SharedData->m_RealtimeLightmapTextureIDs;
        current->SetRealtimeLightmapTextureIDs(realtime.data(), realtime.size());
    }
}

void LightmapSettings::TakeOverFrom(LightmapSettings& previous)
{
    m_LightProbes = previous.m_LightProbes;
    m_Lightmaps = previous.m_Lightmaps;
    m_LightmapSceneRanges = previous.m_LightmapSceneRanges;
    m_EnlightenSceneMapping = previous.m_EnlightenSceneMapping;
    RebuildLightmapTextureIDs();
    const dynamic_array<RealtimeLightmapTextureIDs>& realtime = previous.m_SharedData->m_RealtimeLightmapTextureIDs;
    SetRealtimeLightmapTextureIDs(realtime.data(), realtime.size());
}

LightmapSettings* LightmapSettingsInstance()
{
    Object* manager = GameManagerByIndex(kLightmapSettingsManager);
    return manager != nullptr && manager->IsDerivedFrom(*LightmapSettings::GetStaticTypeRecord())
               ? static_cast<LightmapSettings*>(manager)
               : nullptr;
}

const GISettings* GetGISettings()
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}
