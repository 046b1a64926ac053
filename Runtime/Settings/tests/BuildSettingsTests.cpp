#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace settingstests;

Hash128 HashOf(uint8_t first, uint8_t ninth)
{
    Hash128 hash;
    hash.bytes[0] = first;
    hash.bytes[8] = ninth;
    return hash;
}

TEST(BuildSettingsTest, RoundTripKeepsScenesFlagsHashesAndGraphicsAPIs)
{
    Owned<BuildSettings> settings = NewReset<BuildSettings>();
    settings->scenes = {EngineString("Assets/Scenes/Menu.tessaly"), EngineString("Assets/Level1.tessaly"),
                        EngineString("Assets/Level2.tessaly")};
    settings->m_Version = "9.2.1p3";
    settings->hasSoftShadows = false;
    settings->usesOnMouseEvents = false;
    settings->hasClusterRendering = true;
    settings->m_AuthToken = "token";
    for (int32_t api : {16, 11, 8})
        settings->m_GraphicsAPIs.push_back(api);
    const ClassTypeRecord* player = PlayerSettings::GetStaticTypeRecord();
    const ClassTypeRecord* build = BuildSettings::GetStaticTypeRecord();
    settings->runtimeClassHashes = {{player, HashOf(1, 0)}, {build, HashOf(2, 0)}, {nullptr, HashOf(3, 0)}};
    settings->scriptHashes = {{HashOf(1, 0), HashOf(9, 9)}, {HashOf(1, 5), HashOf(8, 8)}, {HashOf(2, 0), HashOf(7, 7)}};

    ExpectRoundTripInEveryBackend<BuildSettings>(*settings,
                                                 [&](BuildSettings& read)
                                                 {
                                                     ASSERT_EQ(read.scenes.size(), 3u);
                                                     EXPECT_STREQ(read.scenes[0].c_str(), "Assets/Scenes/Menu.tessaly");
                                                     EXPECT_STREQ(read.m_Version.c_str(), "9.2.1p3");
                                                     EXPECT_STREQ(read.m_AuthToken.c_str(), "token");
                                                     EXPECT_TRUE(read.hasShadows);
                                                     EXPECT_FALSE(read.hasSoftShadows);
                                                     EXPECT_FALSE(read.usesOnMouseEvents);
                                                     EXPECT_TRUE(read.hasClusterRendering);
                                                     ASSERT_EQ(read.m_GraphicsAPIs.size(), 3u);
                                                     EXPECT_EQ(read.m_GraphicsAPIs[0], 16);
                                                     EXPECT_EQ(read.m_GraphicsAPIs[2], 8);
                                                     EXPECT_EQ(read.GetRuntimeClassHash(player), HashOf(1, 0));
                                                     EXPECT_EQ(read.GetRuntimeClassHash(build), HashOf(2, 0));
                                                     EXPECT_EQ(read.GetRuntimeClassHash(nullptr), HashOf(3, 0));
                                                     EXPECT_EQ(read.GetRuntimeClassHash(Object::GetStaticTypeRecord()),
                                                               Hash128());
                                                     EXPECT_EQ(read.GetScriptHash(HashOf(1, 5)), HashOf(8, 8));
                                                     EXPECT_EQ(read.GetScriptHash(HashOf(2, 0)), HashOf(7, 7));
                                                     EXPECT_EQ(read.GetScriptHash(HashOf(4, 0)), Hash128());
                                                     read.AwakeAfterLoad(kDidLoadFromCode);
                                                     ASSERT_EQ(read.levelNames.size(), 3u);
                                                     EXPECT_EQ(read.levelNames[2], "level2");
                                                 });
}

// Counted by hand: three empty lists, fourteen flags and padding, the two strings, two empty maps and
// the empty API list.
TEST(BuildSettingsTest, StoredLayoutOfTheFlags)
{
    Owned<BuildSettings> settings = NewReset<BuildSettings>();
    const Bytes bytes = objecttransfertests::Write(*settings);
    ASSERT_EQ(bytes.size(), 56u);
    const Bytes flags(bytes.begin() + 12, bytes.begin() + 28);
    EXPECT_EQ(flags, (Bytes{0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(bytes[28], std::strlen(GetBuildVersionText()));
}

TEST(BuildSettingsTest, SceneLookupByNameAndPath)
{
    Owned<BuildSettings> settings = NewReset<BuildSettings>();
    settings->scenes = {EngineString("Assets/Scenes/Menu.tessaly"), EngineString("Assets/Other/Menu.tessaly"),
                        EngineString("Levels/Arena.tessaly")};
    const struct
    {
        const char* name;
        int index;
    } cases[] = {
        {"Menu", 0},
        {"menu", 0},
        {"Assets/Scenes/Menu.tessaly", 0},
        {"assets/scenes/menu.tessaly", 0},
        {"Scenes/Menu", 0},
        {"Other/Menu", 1},
        {"Levels/Arena", 2},
        {"Arena", 2},
        {"Scenes/Menu.tessaly", -1},
        {"Assets/Scenes/Menu", -1},
        {"Men", -1},
        {"", -1},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(settings->GetSceneIndexByName(entry.name), entry.index) << entry.name;
    EXPECT_EQ(settings->GetScenePathAt(2), "Levels/Arena.tessaly");
    EXPECT_EQ(settings->GetScenePathAt(3), "");
    EXPECT_EQ(settings->GetScenePathAt(-1), "");
}

TEST(BuildSettingsTest, SceneAssetPaths)
{
    EXPECT_EQ(BuildSettings::MakeSceneAssetPath("Level1"), "Assets/Level1.tessaly");
    EXPECT_EQ(BuildSettings::MakeSceneAssetPath("assets/Level1.TESSALY"), "assets/Level1.TESSALY");
    EXPECT_EQ(BuildSettings::MakeSceneAssetPath("Assets/Level1"), "Assets/Level1.tessaly");
}

void ReadSettingsOfVersion(const char* version)
{
    Owned<BuildSettings> settings = NewReset<BuildSettings>();
    settings->m_Version = version;
    const Bytes bytes = objecttransfertests::Write(*settings);
    Owned<BuildSettings> read = NewReset<BuildSettings>();
    objecttransfertests::Read(*read, bytes, false);
}

TEST(BuildSettingsDeathTest, DataOfAnEngineOlderThanFiveEndsThePlayer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadSettingsOfVersion("4.6.1f1"), testing::ExitedWithCode(1), "");
}

// A fresh object stands for this build's data: reading what it writes must not end the player.
TEST(BuildSettingsTest, NewSettingsCarryTheBuildVersionAndReadBack)
{
    Owned<BuildSettings> settings = NewReset<BuildSettings>();
    EXPECT_STREQ(settings->m_Version.c_str(), GetBuildVersionText());
    LogCapture log;
    ExpectRoundTripInEveryBackend<BuildSettings>(*settings,
                                                 [](BuildSettings& read)
                                                 {
                                                     EXPECT_STREQ(read.m_Version.c_str(), GetBuildVersionText());
                                                     EXPECT_TRUE(read.scenes.empty());
                                                 });
    EXPECT_FALSE(log.Contains("Incompatible build settings."));
}

TEST(BuildSettingsTest, DataOfFiveAndLaterIsRead)
{
    for (const char* version : {"5.0.0a1", "5.0.1f1", GetBuildVersionText(), "10.0.0f1", "12.3.0b2"})
    {
        LogCapture log;
        ReadSettingsOfVersion(version);
        EXPECT_FALSE(log.Contains("Incompatible build settings.")) << version;
    }
}
} // namespace
