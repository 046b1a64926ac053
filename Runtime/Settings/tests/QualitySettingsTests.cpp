#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/TextureObjectService.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"

namespace
{
using namespace settingstests;

TEST(QualitySettingsTest, ResetGivesTheSixDefaultLevelsWithTheLastCurrent)
{
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    ASSERT_EQ(settings->m_QualitySettings.size(), 6u);
    const char* names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    for (size_t i = 0; i < 6; i++)
        EXPECT_STREQ(settings->m_QualitySettings[i].name.c_str(), names[i]);
    EXPECT_EQ(settings->GetCurrentIndex(), 5);
    EXPECT_EQ(settings->GetCurrent().shadowCascades, 4);
    EXPECT_FLOAT_EQ(settings->GetShadowDistance(), 150.0f);
    EXPECT_EQ(settings->m_QualitySettings[3].particleRaycastBudget, 256);
    EXPECT_TRUE(settings->m_QualitySettings[3].softVegetation);
    EXPECT_FALSE(settings->m_QualitySettings[3].softParticles);
    EXPECT_FLOAT_EQ(settings->m_QualitySettings[0].shadowCascade4Split.z, 0.46666667f);
}

TEST(QualitySettingsTest, ConsistencyCheckClampsEveryLevel)
{
    const struct
    {
        int32_t antiAliasing, expectedAntiAliasing;
        int32_t cascades, expectedCascades;
        int32_t blendWeights, expectedBlendWeights;
        float lodBias, expectedLodBias;
    } cases[] = {
        {3, 2, 3, 2, 3, 2, 0.01f, 0.01f},
        {7, 4, 0, 1, 0, 1, 0.0f, 0.01f},
        {9, 8, 9, 4, 5, 4, -1.0f, 0.01f},
        {1, 0, 2, 2, 4, 4, 0.5f, 0.5f},
    };
    for (const auto& entry : cases)
    {
        Owned<QualitySettings> settings = NewReset<QualitySettings>();
        QualitySetting& level = settings->m_QualitySettings[0];
        level.antiAliasing = entry.antiAliasing;
        level.shadowCascades = entry.cascades;
        level.blendWeights = entry.blendWeights;
        level.lodBias = entry.lodBias;
        level.shadowDistance = -5.0f;
        level.textureQuality = 11;
        settings->m_CurrentQuality = 8;
        settings->CheckConsistency();
        EXPECT_EQ(level.antiAliasing, entry.expectedAntiAliasing);
        EXPECT_EQ(level.shadowCascades, entry.expectedCascades);
        EXPECT_EQ(level.blendWeights, entry.expectedBlendWeights);
        EXPECT_FLOAT_EQ(level.lodBias, entry.expectedLodBias);
        EXPECT_EQ(level.shadowDistance, 0.0f);
        EXPECT_EQ(level.textureQuality, 10);
        EXPECT_EQ(settings->GetCurrentIndex(), 5);
    }
}

TEST(QualitySettingsTest, AnEmptyListBecomesTheGoodLevel)
{
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    settings->m_QualitySettings.clear();
    settings->CheckConsistency();
    ASSERT_EQ(settings->m_QualitySettings.size(), 1u);
    EXPECT_STREQ(settings->GetCurrent().name.c_str(), "Good");
    EXPECT_EQ(settings->GetCurrentIndex(), 0);
}

TEST(QualitySettingsTest, AwakeOnAnEmptyListChecksItFirst)
{
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    settings->m_QualitySettings.clear();
    settings->AwakeAfterLoad(kDidLoadFromCode);
    ASSERT_EQ(settings->m_QualitySettings.size(), 1u);
    EXPECT_EQ(settings->GetCurrentIndex(), 0);
}

int32_t s_Preference = 0;
int32_t ReadPreference(const char*, int32_t)
{
    return s_Preference;
}

TEST(QualitySettingsTest, TheLevelPreferenceIsClampedToTheList)
{
    QualitySettings::SetPreferenceReader(&ReadPreference);
    const struct
    {
        int32_t preference, level;
    } cases[] = {{9, 5}, {-3, 0}, {2, 2}};
    for (const auto& entry : cases)
    {
        Owned<QualitySettings> settings = NewReset<QualitySettings>();
        s_Preference = entry.preference;
        settings->AwakeAfterLoad(kDidLoadFromCode);
        EXPECT_EQ(settings->GetCurrentIndex(), entry.level) << entry.preference;
    }
    QualitySettings::SetPreferenceReader(nullptr);
}

// The texture classes sit above the settings; this fake records what the level asks of them.
class RecordingTextures : public TextureObjectService
{
public:
    void SetAnisotropicFilteringMode(int32_t mode) override { calls.push_back("aniso " + std::to_string(mode)); }
    void SetMasterTextureLimit(int32_t limit, bool reload) override
    {
        calls.push_back("limit " + std::to_string(limit) + (reload ? " reload" : ""));
    }
    ShaderTextureInfo DescribeForShader(const Texture&, SheetTextureIdMode) override { return {}; }
    std::vector<std::string> calls;
};

TEST(QualitySettingsTest, TheChosenLevelsTextureSettingsReachTheTexturesAtAwakeAndOnRequest)
{
    RecordingTextures textures;
    SetTextureObjectService(&textures);
    QualitySettings::SetPreferenceReader(&ReadPreference);
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    s_Preference = 2;
    settings->AwakeAfterLoad(kDidLoadFromCode);
    settings->m_CurrentQuality = 4;
    settings->m_QualitySettings[4].textureQuality = 3;
    settings->ApplySettings();
    const std::vector<std::string> expected = {"aniso 1", "limit 0 reload", "aniso 2", "limit 3 reload"};
    EXPECT_EQ(textures.calls, expected);
    QualitySettings::SetPreferenceReader(nullptr);
    SetTextureObjectService(nullptr);
}

std::vector<std::pair<float, int32_t>> s_AppliedLevels;
void RecordAppliedLevel(const QualitySetting& level)
{
    s_AppliedLevels.push_back({level.lodBias, level.maximumLODLevel});
}

TEST(QualitySettingsTest, EachAppliedLevelReachesTheHandler)
{
    QualitySettings::SetLevelAppliedHandler(&RecordAppliedLevel);
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    s_AppliedLevels.clear();
    settings->m_CurrentQuality = 1;
    settings->m_QualitySettings[1].maximumLODLevel = 2;
    settings->ApplySettings();
    QualitySettings::SetLevelAppliedHandler(nullptr);
    settings->ApplySettings();
    const std::vector<std::pair<float, int32_t>> expected = {{0.4f, 2}};
    EXPECT_EQ(s_AppliedLevels, expected);
}

TEST(QualitySettingsTest, NegativeShadowDistanceIsStoredAsZero)
{
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    settings->SetShadowDistance(-1.0f);
    EXPECT_EQ(settings->GetShadowDistance(), 0.0f);
}

TEST(QualitySettingsTest, RoundTripKeepsEveryLevelField)
{
    Owned<QualitySettings> settings = NewReset<QualitySettings>();
    settings->m_CurrentQuality = 1;
    settings->m_StrippedMaximumLODLevel = 3;
    settings->m_QualitySettings.resize(2);
    settings->m_QualitySettings[1].name = "Custom";
    settings->m_QualitySettings[1].vSyncCount = 2;
    settings->m_QualitySettings[1].billboardsFaceCameraPosition = true;
    settings->m_QualitySettings[1].asyncUploadBufferSize = 16;
    settings->m_QualitySettings[1].shadowCascade4Split = Vector3f(0.1f, 0.3f, 0.6f);
    ExpectRoundTripInEveryBackend<QualitySettings>(*settings,
                                                   [](QualitySettings& read)
                                                   {
                                                       EXPECT_EQ(read.m_CurrentQuality, 1);
                                                       EXPECT_EQ(read.m_StrippedMaximumLODLevel, 3);
                                                       ASSERT_EQ(read.m_QualitySettings.size(), 2u);
                                                       const QualitySetting& level = read.m_QualitySettings[1];
                                                       EXPECT_STREQ(level.name.c_str(), "Custom");
                                                       EXPECT_EQ(level.vSyncCount, 2);
                                                       EXPECT_TRUE(level.billboardsFaceCameraPosition);
                                                       EXPECT_EQ(level.asyncUploadBufferSize, 16);
                                                       EXPECT_FLOAT_EQ(level.shadowCascade4Split.z, 0.6f);
                                                   });
}

// A level as version 1 stored it: the vertical-sync switch and an ignored count.
struct LevelVersion1
{
    EngineString name = EngineString("Old");
    bool syncToVBL = true;
    int32_t vSyncCount = 0;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(name, "name");
        transfer.Transfer(syncToVBL, "syncToVBL");
        transfer.Align();
        transfer.Transfer(vSyncCount, "vSyncCount");
    }
};

// The manager as version 4 stored it: the levels, then the start level per platform.
struct QualitySettingsVersion4
{
    int32_t current = 0;
    std::vector<LevelVersion1> levels;
    int32_t standalone = 3;

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(4);
        transfer.Transfer(current, "m_CurrentQuality");
        transfer.Transfer(levels, "m_QualitySettings");
        transfer.Transfer(standalone, "m_DefaultStandaloneQuality");
    }
};

Bytes StoredVersion4(size_t levelCount)
{
    objecttransfertests::StoredBytes bytes(false);
    bytes.U32(0).U32(static_cast<uint32_t>(levelCount));
    for (size_t i = 0; i < levelCount; i++)
        bytes.String("Old").Value(1, 1).Value(0, 3).U32(0);
    bytes.U32(3);
    return bytes.Get();
}

TEST(QualitySettingsTest, VersionFourDataStartsAtTheMobileLevelAndRenamesSixLevels)
{
    for (size_t levelCount : {6u, 8u})
    {
        SCOPED_TRACE(levelCount);
        QualitySettingsVersion4 layout;
        layout.levels.resize(levelCount);
        TypeTree tree(kMemTypeTree);
        objecttransfertests::StoredTree(layout, tree);
        const Bytes bytes = StoredVersion4(levelCount);

        Owned<QualitySettings> settings = NewReset<QualitySettings>();
        EXPECT_EQ(objecttransfertests::SafeRead(*settings, tree, bytes), bytes.size());
        ASSERT_EQ(settings->m_QualitySettings.size(), levelCount);
        EXPECT_EQ(settings->m_CurrentQuality, 2);
        EXPECT_STREQ(settings->m_QualitySettings[5].name.c_str(), levelCount == 6 ? "Fantastic" : "Old");
        EXPECT_EQ(settings->m_QualitySettings[1].vSyncCount, 1);
    }
}
// A level field of the six-field form, holding only its light count.
struct NamedLevelLayout
{
    int32_t pixelLightCount = 0;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(pixelLightCount, "pixelLightCount");
    }
};

// The six-field form of versions 3 and older, the fields in an order of their own.
struct SixNamedLevelsLayout
{
    int version = 3;
    int32_t current = 0;
    NamedLevelLayout levels[6];

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kStoredOrder[6] = {"Fantastic", "Fastest", "Good", "Fast", "Simple", "Beautiful"};
        transfer.SetFieldVersion(version);
        transfer.Transfer(current, "m_CurrentQuality");
        for (int i = 0; i < 6; i++)
            transfer.Transfer(levels[i], kStoredOrder[i]);
    }
};

TEST(QualitySettingsTest, SixNamedLevelsOfOlderDataBecomeTheListInTheFixedOrder)
{
    for (int version : {3, 2})
    {
        SCOPED_TRACE(version);
        SixNamedLevelsLayout layout;
        layout.version = version;
        TypeTree tree(kMemTypeTree);
        objecttransfertests::StoredTree(layout, tree);
        // Light counts by stored order: Fantastic 15, Fastest 10, Good 13, Fast 11, Simple 12, Beautiful 14.
        objecttransfertests::StoredBytes stored(false);
        stored.U32(4);
        for (uint32_t count : {15u, 10u, 13u, 11u, 12u, 14u})
            stored.U32(count);
        const Bytes bytes = stored.Get();

        Owned<QualitySettings> settings = NewReset<QualitySettings>();
        settings->m_QualitySettings.clear();
        EXPECT_EQ(objecttransfertests::SafeRead(*settings, tree, bytes), bytes.size());
        ASSERT_EQ(settings->m_QualitySettings.size(), 6u);
        const char* names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
        for (size_t i = 0; i < 6; i++)
        {
            EXPECT_STREQ(settings->m_QualitySettings[i].name.c_str(), names[i]);
            EXPECT_EQ(settings->m_QualitySettings[i].pixelLightCount, static_cast<int32_t>(10 + i));
            EXPECT_EQ(settings->m_QualitySettings[i].shadowProjection, version == 2 ? 0 : 1);
        }
        EXPECT_EQ(settings->m_QualitySettings[5].shadowCascades, 4);
        EXPECT_EQ(settings->m_CurrentQuality, 2);
    }
}
} // namespace
