#include "Runtime/Settings/QualitySettings.h"

#include <algorithm>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GfxDevice/TextureObjectService.h"

namespace qualitysettingsdetail
{
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;
constexpr const char* kDefaultLevelNames[QualitySettings::kDefaultLevelCount] = {"Fastest", "Fast",      "Simple",
                                                                                 "Good",    "Beautiful", "Fantastic"};
constexpr float kSmallestLODBias = 0.01f;

QualitySettings::IntPreferenceReader s_PreferenceReader = nullptr;
QualitySettings::LevelAppliedHandler s_LevelAppliedHandler = nullptr;

int32_t ClampInt(int32_t value, int32_t low, int32_t high)
{
    return std::min(std::max(value, low), high);
}

// 1, 2 or 4: 3 falls to 2.
int32_t ClampPowerOfTwoUpTo4(int32_t value)
{
    value = ClampInt(value, 1, 4);
    return value == 3 ? 2 : value;
}

int32_t ClampIndex(int32_t index, size_t count)
{
    return ClampInt(index, 0, static_cast<int32_t>(count) - 1);
}
} // namespace qualitysettingsdetail

template <class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kTransferVersion);
    transfer.Transfer(name, "name", 1);
    transfer.Transfer(pixelLightCount, "pixelLightCount");
    transfer.Transfer(shadows, "shadows");
    transfer.Transfer(shadowResolution, "shadowResolution");
    transfer.Transfer(shadowProjection, "shadowProjection");
    transfer.Transfer(shadowCascades, "shadowCascades");
    transfer.Transfer(shadowDistance, "shadowDistance");
    transfer.Transfer(shadowNearPlaneOffset, "shadowNearPlaneOffset");
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split");
    transfer.Transfer(shadowCascade4Split, "shadowCascade4Split", qualitysettingsdetail::kVectorNodeMetaFlag);
    transfer.Transfer(blendWeights, "blendWeights");
    transfer.Transfer(textureQuality, "textureQuality");
    transfer.Transfer(anisotropicTextures, "anisotropicTextures");
    transfer.Transfer(antiAliasing, "antiAliasing");
    transfer.Transfer(softParticles, "softParticles");
    transfer.Transfer(softVegetation, "softVegetation", 1);
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes");
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition");
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount");
    transfer.Transfer(lodBias, "lodBias");
    transfer.Transfer(maximumLODLevel, "maximumLODLevel");
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget");
    transfer.Transfer(asyncUploadTimeSlice, "asyncUploadTimeSlice");
    transfer.Transfer(asyncUploadBufferSize, "asyncUploadBufferSize");
    transfer.Align();
    // Levels of version 1 had a vertical-sync switch in place of the count.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(1))
        {
            bool syncToVBL = false;
            transfer.Transfer(syncToVBL, "syncToVBL");
            vSyncCount = syncToVBL ? 1 : 0;
        }
    }
}

void QualitySetting::Clamp()
{
    using namespace qualitysettingsdetail;
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = ClampInt(shadows, 0, 2);
    shadowResolution = ClampInt(shadowResolution, 0, 3);
    shadowProjection = ClampInt(shadowProjection, 0, 1);
    shadowCascades = ClampPowerOfTwoUpTo4(shadowCascades);
    if (antiAliasing <= 1)
        antiAliasing = 0;
    else if (antiAliasing < 4)
        antiAliasing = 2;
    else if (antiAliasing < 8)
        antiAliasing = 4;
    else
        antiAliasing = 8;
    shadowDistance = std::max(shadowDistance, 0.0f);
    shadowNearPlaneOffset = std::max(shadowNearPlaneOffset, 0.0f);
    blendWeights = ClampPowerOfTwoUpTo4(blendWeights);
    textureQuality = ClampInt(textureQuality, 0, 10);
    anisotropicTextures = ClampInt(anisotropicTextures, 0, 2);
    vSyncCount = ClampInt(vSyncCount, 0, 2);
    // NaN is not greater either.
    if (!(lodBias > kSmallestLODBias))
        lodBias = kSmallestLODBias;
    maximumLODLevel = ClampInt(maximumLODLevel, 0, 7);
}

ClassTypeRecord QualitySettings::s_TypeRecord;

void QualitySettings::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<QualitySettings>(&GlobalGameManager::s_TypeRecord, kClassID,
                                                                           "QualitySettings", "", false));
}

QualitySettings::QualitySettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
    ResetToDefaults();
}

QualitySetting QualitySettings::DefaultLevel(int index)
{
    QualitySetting level;
    level.name = qualitysettingsdetail::kDefaultLevelNames[std::min(std::max(index, 0), kDefaultLevelCount - 1)];
    switch (index)
    {
    case 1:
        level.shadowDistance = 20.0f;
        level.blendWeights = 2;
        level.textureQuality = 0;
        level.lodBias = 0.4f;
        level.particleRaycastBudget = 16;
        break;
    case 2:
        level.pixelLightCount = 1;
        level.shadows = 1;
        level.shadowDistance = 20.0f;
        level.blendWeights = 2;
        level.textureQuality = 0;
        level.anisotropicTextures = 1;
        level.vSyncCount = 1;
        level.lodBias = 0.7f;
        level.particleRaycastBudget = 64;
        break;
    case 3:
        level.pixelLightCount = 2;
        level.shadows = 2;
        level.shadowResolution = 1;
        level.shadowCascades = 2;
        level.shadowDistance = 40.0f;
        level.blendWeights = 2;
        level.textureQuality = 0;
        level.anisotropicTextures = 1;
        level.vSyncCount = 1;
        level.softVegetation = true;
        level.realtimeReflectionProbes = true;
        level.billboardsFaceCameraPosition = true;
        level.lodBias = 1.0f;
        level.particleRaycastBudget = 256;
        break;
    case 4:
    case 5:
        level.pixelLightCount = index == 4 ? 3 : 4;
        level.shadows = 2;
        level.shadowResolution = 2;
        level.shadowCascades = index == 4 ? 2 : 4;
        level.shadowDistance = index == 4 ? 70.0f : 150.0f;
        level.blendWeights = 4;
        level.textureQuality = 0;
        level.anisotropicTextures = 2;
        level.antiAliasing = 2;
        level.vSyncCount = 1;
        level.softParticles = true;
        level.softVegetation = true;
        level.realtimeReflectionProbes = true;
        level.billboardsFaceCameraPosition = true;
        level.lodBias = index == 4 ? 1.5f : 2.0f;
        level.particleRaycastBudget = index == 4 ? 1024 : 4096;
        break;
    default:
        break;
    }
    return level;
}

void QualitySettings::ResetToDefaults()
{
    m_QualitySettings.clear();
    for (int i = 0; i < kDefaultLevelCount; i++)
        m_QualitySettings.push_back(DefaultLevel(i));
    m_CurrentQuality = kDefaultLevelCount - 1;
}

void QualitySettings::CheckConsistency()
{
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(DefaultLevel(3));
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = qualitysettingsdetail::ClampIndex(m_CurrentQuality, m_QualitySettings.size());
}

void QualitySettings::AwakeAfterLoad(AwakeMode)
{
    // Loaded data has been through the consistency check; a list emptied since must not be indexed.
    if (m_QualitySettings.empty())
        CheckConsistency();
    int32_t chosen = m_CurrentQuality;
    if (qualitysettingsdetail::s_PreferenceReader != nullptr)
        chosen = qualitysettingsdetail::s_PreferenceReader(kQualityPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = qualitysettingsdetail::ClampIndex(chosen, m_QualitySettings.size());
    ApplySettings();
}

void QualitySettings::ApplySettings()
{
    if (m_QualitySettings.empty())
        return;
    const QualitySetting& level = GetCurrent();
    if (TextureObjectService* textures = GetTextureObjectService())
    {
        textures->SetAnisotropicFilteringMode(level.anisotropicTextures);
        textures->SetMasterTextureLimit(level.textureQuality, true);
    }
    if (qualitysettingsdetail::s_LevelAppliedHandler != nullptr)
        qualitysettingsdetail::s_LevelAppliedHandler(level);
}

void QualitySettings::SetPreferenceReader(IntPreferenceReader reader)
{
    qualitysettingsdetail::s_PreferenceReader = reader;
}

void QualitySettings::SetLevelAppliedHandler(LevelAppliedHandler handler)
{
    qualitysettingsdetail::s_LevelAppliedHandler = handler;
}

void QualitySettings::SetShadowDistance(float distance)
{
    m_QualitySettings[static_cast<size_t>(m_CurrentQuality)].shadowDistance = std::max(distance, 0.0f);
}

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    using namespace qualitysettingsdetail;
    transfer.SetFieldVersion(kTransferVersion);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
    transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Version 4 chose the start level per platform; version 3 stored six named levels.
        if (transfer.IsStoredVersionAtMost(4))
        {
            int32_t standaloneQuality = 3;
            int32_t webPlayerQuality = 3;
            int32_t mobileQuality = 2;
            int32_t editorQuality = 0;
            transfer.Transfer(standaloneQuality, "m_DefaultStandaloneQuality");
            transfer.Transfer(webPlayerQuality, "m_DefaultWebPlayerQuality");
            transfer.Transfer(mobileQuality, "m_DefaultMobileQuality");
            transfer.Transfer(editorQuality, "m_EditorQuality");
            m_CurrentQuality = mobileQuality;
            if (m_QualitySettings.size() == static_cast<size_t>(kDefaultLevelCount))
            {
                for (int i = 0; i < kDefaultLevelCount; i++)
                    m_QualitySettings[static_cast<size_t>(i)].name = kDefaultLevelNames[i];
            }
        }
        if (transfer.IsStoredVersionAtMost(3))
        {
            const bool hadShadowProjection = !transfer.IsStoredVersionAtMost(2);
            std::vector<QualitySetting> levels;
            for (int i = 0; i < kDefaultLevelCount; i++)
            {
                levels.push_back(DefaultLevel(i));
                transfer.Transfer(levels.back(), kDefaultLevelNames[i]);
                if (!hadShadowProjection)
                    levels.back().shadowProjection = 0;
            }
            m_QualitySettings = std::move(levels);
        }
    }
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(QualitySettings)

QualitySettings* GetQualitySettings()
{
    return static_cast<QualitySettings*>(GameManagerByIndex(kQualitySettingsManager));
}
