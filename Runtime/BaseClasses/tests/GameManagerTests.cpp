#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

namespace
{
const char* const kManagers = "globalgamemanagers";
const char* const kPreload = "globalgamemanagers.assets";

// Leaves the manager table empty for the next test.
class GameManagerLoading : public testing::Test
{
protected:
    void TearDown() override
    {
        for (int i = 0; i < kManagerCount; i++)
            SetGameManagerByIndex(static_cast<ManagerIndex>(i), nullptr);
    }

    // A managers file with every core manager in place; the ones named get another class.
    void AddManagersFile(int wrongIndex = -1)
    {
        const int core[] = {0, 1, 10, 6, 11, 19};
        for (int index : core)
        {
            const ClassTypeRecord* type =
                index == wrongIndex ? TimeManager::GetStaticTypeRecord() : GetGameManagerTable().types[index];
            files.AddFileObject(kManagers, index + 1, type);
        }
        files.AddFileObject(kManagers, kTagManager + 1, TagManager::GetStaticTypeRecord());
        files.AddFileObject(kManagers, kTimeManager + 1, TimeManager::GetStaticTypeRecord());
    }

    FakePersistentManager files;
};

TEST_F(GameManagerLoading, TypesComeFromTheRegisteredNames)
{
    const ::GameManagerTable& table = GetGameManagerTable();
    EXPECT_EQ(table.types[kTagManager], TagManager::GetStaticTypeRecord());
    EXPECT_EQ(table.types[kQualitySettingsManager], QualitySettings::GetStaticTypeRecord());
    for (ManagerIndex unregistered : {kNavMeshProjectSettingsManager, kTessalyAdsManager, kClusterInputManager,
                                      kOcclusionCullingSettingsManager, kNavMeshSettingsManager})
    {
        EXPECT_EQ(table.types[unregistered], nullptr) << GameManagerClassName(unregistered);
        EXPECT_EQ(GameManagerByIndex(unregistered), nullptr);
    }
    EXPECT_STREQ(GameManagerClassName(kCrashReportManager), "CrashReportManager");
    EXPECT_STREQ(GameManagerClassName(kNavMeshSettingsManager), "NavMeshSettings");
    EXPECT_EQ(GameManagerByIndex(kManagerCount), nullptr);
    EXPECT_EQ(GameManagerByIndex(static_cast<ManagerIndex>(-1)), nullptr);
    EXPECT_TRUE(GetPlayModeFlag());
}

TEST_F(GameManagerLoading, CoreManagersLoadInOrder)
{
    AddManagersFile();
    EXPECT_EQ(LoadCoreGameManagers(kManagers), "");
    for (ManagerIndex index : {kPlayerSettingsManager, kInputManager, kBuildSettingsManager, kGraphicsSettingsManager,
                               kQualitySettingsManager, kRuntimeInitializeOnLoadManager})
    {
        ASSERT_TRUE(IsGameManagerLoaded(index)) << index;
        EXPECT_TRUE(GameManagerByIndex(index)->IsDerivedFrom(*GetGameManagerTable().types[index]));
    }
    EXPECT_FALSE(IsGameManagerLoaded(kTagManager));
    EXPECT_STREQ(GameManagerByIndex(kPlayerSettingsManager)->GetName(), "PlayerSettings");
}

TEST_F(GameManagerLoading, AManagerOfTheWrongClassIsRefusedAndNeverStored)
{
    AddManagersFile(kQualitySettingsManager);
    EXPECT_EQ(LoadCoreGameManagers(kManagers), "Failed to load QualitySettings (internal index #11).\r\nMost likely "
                                               "data file is corrupted, or built with mismatching\r\n"
                                               "editor and platform support versions.");
    EXPECT_EQ(GameManagerByIndex(kQualitySettingsManager), nullptr);
    EXPECT_FALSE(IsGameManagerLoaded(kRuntimeInitializeOnLoadManager));
    for (ManagerIndex index : {kPlayerSettingsManager, kInputManager, kBuildSettingsManager, kGraphicsSettingsManager})
        EXPECT_TRUE(IsGameManagerLoaded(index)) << index;
}

TEST_F(GameManagerLoading, AMissingCoreManagerFails)
{
    EXPECT_EQ(LoadCoreGameManagers(kManagers).rfind("Failed to load PlayerSettings (internal index #0).", 0), 0u);
    EXPECT_FALSE(IsGameManagerLoaded(kPlayerSettingsManager));
}

TEST_F(GameManagerLoading, GlobalManagersNeedThePreloadData)
{
    AddManagersFile();
    EXPECT_EQ(LoadGlobalGameManagers(kManagers, kPreload, 0), "PreloadData is missing. It should always be there.");
    EXPECT_FALSE(IsGameManagerLoaded(kTagManager));

    files.AddFileObject(kPreload, 1, PreloadData::GetStaticTypeRecord());
    EXPECT_EQ(LoadGlobalGameManagers(kManagers, kPreload, ~0u), "");
    EXPECT_NE(TagManagerInstance(), nullptr);
    EXPECT_TRUE(IsGameManagerLoaded(kTimeManager));
    EXPECT_TRUE(IsGameManagerLoaded(kQualitySettingsManager));
    EXPECT_FALSE(IsGameManagerLoaded(kAudioManager));
    EXPECT_EQ(files.completedFiles, std::vector<std::string>{kPreload});

    files.fileStatus = 3;
    EXPECT_EQ(LoadGlobalGameManagers(kManagers, kPreload, 1u << kTagManager),
              "PlayerInitEngineGraphics: Loading game manager assets failed");
}

TEST_F(GameManagerLoading, TheGlobalLoaderRefusesAWrongClassToo)
{
    files.AddFileObject(kManagers, kTagManager + 1, TimeManager::GetStaticTypeRecord());
    files.AddFileObject(kPreload, 1, PreloadData::GetStaticTypeRecord());
    EXPECT_EQ(LoadGlobalGameManagers(kManagers, kPreload, 1u << kTagManager)
                  .rfind("Failed to load TagManager (internal index #2).", 0),
              0u);
    EXPECT_EQ(TagManagerInstance(), nullptr);
}

TEST_F(GameManagerLoading, ADestroyedManagerLeavesEveryEntry)
{
    TimeManager* manager = NewTestObject<TimeManager>();
    SetGameManagerByIndex(kTimeManager, manager);
    SetGameManagerByIndex(kAudioManager, manager);
    Object::DestroyAndFree(manager);
    EXPECT_EQ(GameManagerByIndex(kTimeManager), nullptr);
    EXPECT_EQ(GameManagerByIndex(kAudioManager), nullptr);
}
} // namespace
