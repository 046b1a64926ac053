#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"
#include "Platform/iOS/UserDefaults.h"

namespace
{
// A scene of one camera clearing to the colour, and what else the scene holds.
std::string SceneWith(const char* colour, const std::string& objects)
{
    return std::string(R"({"externals": ["Assets/Shared.tessaly"], "objects": [
  {"class": "GameObject", "id": 1, "fields": {"m_Component": [{"component": {"m_FileID": 0, "m_PathID": 2}},
    {"component": {"m_FileID": 0, "m_PathID": 3}}], "m_Name": "Camera", "m_IsActive": true}},
  {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
    "m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
  {"class": "Camera", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": true,
    "m_ClearFlags": 2, "m_BackGroundColor": )") +
           colour + R"(, "orthographic": true, "orthographic size": 5, "near clip plane": 0.3,
    "far clip plane": 100}})" +
           objects + "]}";
}

// One game object with a behaviour of the shared script, and the behaviour's fields after its own.
std::string Behaviour(int id, const char* name, int script, const std::string& fields, bool enabled = true)
{
    const std::string self = std::to_string(id);
    return R"(,
  {"class": "GameObject", "id": )" +
           self + R"(, "fields": {"m_Component": [{"component": {"m_FileID": 0, "m_PathID": )" +
           std::to_string(id + 1) + R"(}}, {"component": {"m_FileID": 0, "m_PathID": )" + std::to_string(id + 2) +
           R"(}})" +
           (script == 340 ? R"(, {"component": {"m_FileID": 0, "m_PathID": )" + std::to_string(id + 3) + "}}"
                          : std::string()) +
           R"(], "m_Name": ")" + name + R"(", "m_IsActive": true}},
  {"class": "Transform", "id": )" +
           std::to_string(id + 1) + R"(, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": )" + self + R"(}}},
  {"class": "PravixBehaviour", "id": )" +
           std::to_string(id + 2) + R"(, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": )" + self +
           R"(}, "m_Enabled": )" + (enabled ? "true" : "false") + R"(, "m_Script": {"m_FileID": 1, "m_PathID": )" +
           std::to_string(script) + "}" + fields + "}}" +
           (script == 340
                ? R"(,
  {"class": "AudioSource", "id": )" +
                      std::to_string(id + 3) + R"(, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": )" + self +
                      R"(}, "m_Enabled": true}})"
                : std::string());
}

// The game's start: the boot scene (black) with its loader and logo, the loading scene (green), the
// first-run scene (red) and the main scene (blue), in the build settings in that order. The loader's
// companion is the sample's own.
class PlayerBoot : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        const std::string scripts = R"(  {"class": "PravixScript", "id": 340, "fields": {
    "m_Name": "BootLoader", "m_ClassName": "BootLoader", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
  {"class": "PravixScript", "id": 341, "fields": {
    "m_Name": "SceneLoader", "m_ClassName": "SceneLoader", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
  {"class": "PravixScript", "id": 342, "fields": {"m_Name": "KiteSpriteAnimation",
    "m_ClassName": "KiteSpriteAnimation", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
)";
        const std::string anchor = R"(  {"class": "PravixScript", "id": 130, "fields": {)";
        BundleEdit edit;
        edit.replacements = {{R"("scenes": ["Assets/Scenes/Main.tessaly", "Assets/Scenes/Extra.tessaly"])",
                              R"("scenes": ["Assets/Scenes/Boot.tessaly", "Assets/Scenes/Loading.tessaly",
                           "Assets/Scenes/FirstRun.tessaly", "Assets/Scenes/Menu.tessaly"])"},
                             // Beside a script the sample keeps, whatever scripts are listed after it.
                             {R"({"m_FileID": 1, "m_PathID": 93},)",
                              R"({"m_FileID": 1, "m_PathID": 93}, {"m_FileID": 1, "m_PathID": 340},
                    {"m_FileID": 1, "m_PathID": 341}, {"m_FileID": 1, "m_PathID": 342},)"}};
        edit.sourceReplacements = {{"Assets/Shared.tessaly", anchor, scripts + anchor}};
        const char* black = R"({"r": 0, "g": 0, "b": 0, "a": 1})";
        edit.files = {{"Assets/Scenes/Boot.tessaly",
                       SceneWith(black, Behaviour(10, "Boot", 340, R"(, "logo": {"m_FileID": 0, "m_PathID": 20})") +
                                            Behaviour(20, "Logo", 342, "", false))},
                      {"Assets/Scenes/Loading.tessaly",
                       SceneWith(R"({"r": 0, "g": 1, "b": 0, "a": 1})", Behaviour(10, "Scene Loader", 341, ""))},
                      {"Assets/Scenes/FirstRun.tessaly", SceneWith(R"({"r": 1, "g": 0, "b": 0, "a": 1})", "")},
                      {"Assets/Scenes/Menu.tessaly", SceneWith(R"({"r": 0, "g": 0, "b": 1, "a": 1})", "")}};
        std::string error;
        m_Bundle = BuildBundleFromContent(m_State, edit, error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    // The colour of the last frame of a run of that many frames at 50 frames a second, as "r g b".
    std::string ColourAfter(int frames, PlayerRun& run)
    {
        const std::string screenshot = m_State.Path() + "/frame" + std::to_string(frames) + ".png";
        run = RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--screenshot",
                         screenshot},
                        m_State.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        Screenshot image;
        std::string error;
        if (!ReadScreenshot(screenshot, image, error))
            return error;
        const uint8_t* pixel = image.At(10, 10);
        return std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
};

// The start-up waits add up to 4.0 s, 200 frames.
TEST_F(PlayerBoot, TheFirstLaunchShowsTheFirstRunSceneDirectlyAndLaterOnesTheMainSceneThroughTheLoadingScene)
{
    PlayerRun run;
    EXPECT_EQ(ColourAfter(190, run), "0 0 0");
    EXPECT_EQ(ColourAfter(215, run), "255 0 0");
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading"), 0u) << run.output;

    const std::string folder = m_State.Path() + "/config/tessaly";
    std::filesystem::create_directories(folder);
    ios::UserDefaults marker(folder + "/user-defaults");
    marker.SetInteger("firstRunDone", 1);
    ASSERT_TRUE(marker.Synchronize());
    EXPECT_EQ(ColourAfter(210, run), "0 255 0") << "the loading scene from frame 202 for 0.3 s";
    EXPECT_EQ(ColourAfter(240, run), "0 0 255");
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
}
} // namespace
