#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Time/TimeManager.h"
#include "tools/Content/SampleBundle.h"

namespace
{
const std::string kContentSources = std::string(TESSALY_CONTENT_DIR) + "/bundle.json";

class SampleBundleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/tessaly-bundle-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Folder = folder;
        m_Data = m_Folder + "/Data";
    }
    void TearDown() override
    {
        // Everything loaded leaves the manager table with its objects; the next test starts afresh.
        const int32_t highest = PersistentManagerInstance()->GetHighestMappedInstanceID();
        for (int32_t id = 2; id <= highest; id += 2)
            DestroyObjectByInstanceID(id);
        for (int index = 0; index < kManagerCount; index++)
            SetGameManagerByIndex(static_cast<ManagerIndex>(index), nullptr);
        CleanupPersistentManager();
        InitPersistentManager();
        RemovePathRecursively(m_Folder.c_str());
    }
    std::string Data(const char* name) const { return m_Data + "/" + name; }
    std::string WriteSources(const std::string& text) const
    {
        const std::string path = m_Folder + "/sources.json";
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
        return path;
    }

    std::string m_Folder;
    std::string m_Data;
};

TEST_F(SampleBundleTest, TheSourcesGiveEveryFileOfABundleThatStartUpLoads)
{
    std::string error;
    ASSERT_TRUE(WriteSampleBundle(kContentSources.c_str(), m_Data.c_str(), error)) << error;
    for (const char* name : {"globalgamemanagers", "globalgamemanagers.assets", "level0", "sharedassets0.assets"})
        EXPECT_TRUE(FileExists(Data(name).c_str())) << name;
    EXPECT_TRUE(DirectoryExists(Data("Managed").c_str()));

    LogCapture log;
    ASSERT_EQ(LoadCoreGameManagers(Data("globalgamemanagers").c_str()), "");
    PlayerSettings* player = GetPlayerSettings();
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->productName.c_str(), "Tessaly Sample");
    EXPECT_FALSE(player->GetSplashScreenSettings().GetShowSplashScreen());
    EXPECT_FALSE(player->GetAutorotateAllowed(0));
    EXPECT_TRUE(player->GetAutorotateAllowed(3));
    BuildSettings* build = GetBuildSettings();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->GetScenePathAt(0), "Assets/Scenes/Main.tessaly");
    ASSERT_EQ(build->levelNames.size(), 1u);
    EXPECT_EQ(build->levelNames[0], "level0");
    ASSERT_EQ(build->m_GraphicsAPIs.size(), 3u);
    EXPECT_EQ(build->m_GraphicsAPIs[0], 11);
    ASSERT_NE(GetQualitySettings(), nullptr);
    EXPECT_EQ(GetQualitySettings()->GetCurrentIndex(), 2);
    ASSERT_NE(GetInputManager(), nullptr);
    EXPECT_EQ(GetInputManager()->GetAxes().size(), 3u);
    EXPECT_NE(GetGraphicsSettings(), nullptr);
    EXPECT_NE(GetRuntimeInitializeOnLoadManager(), nullptr);
    EXPECT_EQ(GetTimeManager(), nullptr);

    ASSERT_EQ(LoadGlobalGameManagers(Data("globalgamemanagers").c_str(), Data("globalgamemanagers.assets").c_str(),
                                     0xFFFFFFFFu),
              "");
    ASSERT_NE(GetTimeManager(), nullptr);
    EXPECT_FLOAT_EQ(GetTimeManager()->GetFixedDeltaTime(), 0.02f);
    EXPECT_NE(TagManagerInstance(), nullptr);
    EXPECT_EQ(GetPlayerSettings(), player);
    PravixManager* scripting = PravixManagerInstance();
    ASSERT_NE(scripting, nullptr);
    EXPECT_EQ(scripting->GetAssemblyNames(),
              (std::vector<EngineString>{EngineString("TessalyEngine.dll"), EngineString("Game.dll")}));
    EXPECT_EQ(GetManagedImageListService(), scripting) << "the scripting manager has taken the image list over";
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    // The first scene: three root game objects, each stored after its transform.
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    std::vector<const ClassTypeRecord*> types;
    PersistentManagerInstance()->CollectPathIDsAndTypes(Data("level0").c_str(), pathIDs, types);
    std::vector<std::string> classes;
    for (const ClassTypeRecord* type : types)
        classes.push_back(type != nullptr ? type->name : "");
    EXPECT_EQ(classes, (std::vector<std::string>{"Transform", "GameObject", "Transform", "GameObject", "Transform",
                                                 "GameObject"}));
}

TEST_F(SampleBundleTest, MistakesInTheSourcesAreNamed)
{
    const std::string core = R"("InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
                                "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]})";
    const struct
    {
        std::string sources;
        const char* message;
    } cases[] = {
        {"{", "sources.json:1: Missing a name for object member"},
        {"{\n  \"managers\": {\n    \"PlayerSettings\": {},\n  ,\n}",
         "sources.json:4: Missing a name for object member"},
        {R"({"scenes": []})", "must be an object with a \"managers\" object"},
        {R"({"managers": {"PlayerSettings": {}, "CameraManager": {}, )" + core + "}}",
         "\"CameraManager\" is not a global manager"},
        {R"({"managers": {"PlayerSettings": {"productNmae": "x"}, )" + core + "}}",
         "PlayerSettings: unknown key \"productNmae\""},
        {R"({"managers": {"PlayerSettings": {"defaultScreenOrientation": "4"}, )" + core + "}}",
         "\"defaultScreenOrientation\" must be a 32-bit integer"},
        {R"({"managers": {"PlayerSettings": {}, "InputManager": {"m_Axes": [{"nmae": "x"}]}}})",
         "unknown key \"nmae\""},
        {R"({"managers": {"InputManager": {}, "GraphicsSettings": {}}})", "must list \"PlayerSettings\""},
        {R"({"managers": {"PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
             "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {}}})",
         "at least one scene"},
        {R"({"managers": {"PlayerSettings": {}, )" + core + R"(}, "scenes": {"Assets/A.tessaly": {}}})",
         "the scene \"Assets/A.tessaly\" must be an array of game objects"},
        {R"({"managers": {"PlayerSettings": {}, )" + core + R"(}, "scenes": {"Assets/A.tessaly": [{"nmae": "x"}]}})",
         "unknown key \"nmae\""},
        {R"({"managers": {"PlayerSettings": {}, )" + core +
             R"(}, "scenes": {"Assets/A.tessaly": [{"components": ["NoSuchClass"]}]}})",
         "class 'NoSuchClass' doesn't exist"},
    };
    for (const auto& entry : cases)
    {
        std::string error;
        EXPECT_FALSE(WriteSampleBundle(WriteSources(entry.sources).c_str(), m_Data.c_str(), error)) << entry.sources;
        EXPECT_NE(error.find(entry.message), std::string::npos) << error;
        // Mistakes found after the first files were laid out (an unknown component class) write nothing
        // either.
        EXPECT_FALSE(DirectoryExists(m_Data.c_str())) << entry.sources;
    }
}
} // namespace
