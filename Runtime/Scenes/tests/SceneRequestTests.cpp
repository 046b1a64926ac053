#include <gtest/gtest.h>

#include <string>

#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class SceneRequestTest : public testing::Test
{
protected:
    SceneRequestTest()
    {
        m_Settings = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        for (const char* scene :
             {"Assets/Scenes/Boot.tessaly", "Assets/Scenes/Menu.tessaly", "Assets/Levels/One.tessaly",
              "Assets/Levels/Two.tessaly", "Assets/Scenes/Menu2.tessaly"})
            m_Settings->scenes.emplace_back(scene);
        m_Settings->AwakeAfterLoad(kDidLoadThreaded);
        SetGameManagerByIndex(kBuildSettingsManager, m_Settings);
    }
    ~SceneRequestTest() override
    {
        SetSceneInAssetBundleLookup(nullptr);
        SetGameManagerByIndex(kBuildSettingsManager, nullptr);
        Object::DestroyAndFree(m_Settings);
    }

    BuildSettings* m_Settings;
};

bool BundleHoldsForest(const std::string& name, std::string& scenePath, std::string& filePath)
{
    if (name != "Forest")
        return false;
    scenePath = "Assets/Bundled/Forest.tessaly";
    filePath = "archive:/CAB-forest/CAB-forest";
    return true;
}

TEST_F(SceneRequestTest, NamesPathsAndIndicesResolveToTheirFiles)
{
    SetSceneInAssetBundleLookup(&BundleHoldsForest);
    struct Case
    {
        const char* name;
        int32_t index;
        const char* scenePath;
        const char* sceneFile;
        const char* sharedAssets;
        int32_t buildIndex;
    };
    const Case cases[] = {
        {"", 3, "Assets/Levels/Two.tessaly", "level3", "sharedassets3.assets", 3},
        {"menu", -1, "Assets/Scenes/Menu.tessaly", "level1", "sharedassets1.assets", 1},
        {"Levels/One", -1, "Assets/Levels/One.tessaly", "level2", "sharedassets2.assets", 2},
        {"assets/scenes/menu2.tessaly", -1, "Assets/Scenes/Menu2.tessaly", "level4", "sharedassets4.assets", 4},
        {"Forest", -1, "Assets/Bundled/Forest.tessaly", "archive:/CAB-forest/CAB-forest",
         "archive:/CAB-forest/CAB-forest.sharedAssets", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        ResolvedScenePaths paths;
        ASSERT_TRUE(ResolveScenePaths(c.name, c.index, paths));
        EXPECT_EQ(paths.scenePath, c.scenePath);
        EXPECT_EQ(paths.sceneFilePath, c.sceneFile);
        EXPECT_EQ(paths.sharedAssetsPath, c.sharedAssets);
        EXPECT_EQ(paths.buildIndex, c.buildIndex);
    }
}

TEST_F(SceneRequestTest, UnknownScenesAreReportedAndCreateNothing)
{
    struct Case
    {
        const char* name;
        int32_t index;
        const char* message;
    };
    const Case cases[] = {
        {"Missing", -1,
         "Scene 'Missing' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
         "has not been loaded.\nTo add a scene to the build settings use the menu File->Build Settings..."},
        {"", -2, "Cannot load scene: Invalid scene name (empty string) and invalid build index -2"},
        {"", 5,
         "Scene with build index: 5 couldn't be loaded because it has not been added to the build settings.\nTo add a "
         "scene to the build settings use the menu File->Build Settings..."},
    };
    const size_t scenesBefore = RuntimeSceneManagerInstance()->GetLoadedScenes().size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        EXPECT_EQ(RequestSceneLoad(c.name, c.index, false, false), nullptr);
        EXPECT_EQ(log.Count(c.message), 1);
    }
    EXPECT_EQ(RuntimeSceneManagerInstance()->GetLoadedScenes().size(), scenesBefore);
}
} // namespace
