#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/AudioSource.h"
#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/CrashLog/ReportSender.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Screen.h"
#include "managed/game/content/BootLoader.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;

std::string ActiveScene()
{
    return TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName()->ToUTF8();
}

class BootLoaderRun : public ServicesTest
{
protected:
    // The device's screen, which the first scene's cover is made to fill.
    BootLoaderRun() { GameTestWorld::SetScreenSize(480, 320); }
    ~BootLoaderRun() override { GameTestWorld::SetScreenSize(0, 0); }

    // The scenes active frame by frame until the last one of them is active, after the boot scene loads.
    std::vector<std::string> RunUntil(const char* last, int32_t maxFrames)
    {
        std::vector<std::string> scenes;
        for (int32_t frame = 0; frame < maxFrames && (scenes.empty() || scenes.back() != last); frame++)
        {
            world.Step();
            if (scenes.empty() || scenes.back() != ActiveScene())
            {
                scenes.push_back(ActiveScene());
                frames.push_back(frame + 1);
            }
        }
        return scenes;
    }

    // Frames since the boot scene loaded: 200 on the fixed clock, a wait resuming on the frame that reaches
    // it (one more for each of the three when the clock's sum falls short) and the frame the load takes.
    static void ExpectAboutFourSeconds(int32_t framesRun)
    {
        EXPECT_GE(framesRun, 200);
        EXPECT_LE(framesRun, 204);
    }

    std::vector<int32_t> frames;
};

TEST_F(BootLoaderRun, TheFirstLaunchGoesStraightToTheFirstRunSceneAfterFourSecondsWithASilentJingle)
{
    TessalyEngine::PlayerPrefs::SetFloat(GameAudio::EffectVolumeKey(), 0.0f);
    TvFilterArcade::filtersOff = true;
    world.LoadScene("Boot");
    auto* jingle = world.Find("Boot")->GetComponent<TessalyEngine::AudioSource>();
    auto* logo = world.Find("Logo")->GetComponent<KiteSpriteAnimation>();
    EXPECT_FALSE(TvFilterArcade::filtersOff);
    EXPECT_FLOAT_EQ(jingle->GetVolume(), 0.0f);
    EXPECT_TRUE(jingle->GetIsPlaying());
    EXPECT_FALSE(logo->GetEnabled());
    // The crash-report client runs with the game's key, version and platform, and with no service set
    // it tests no network.
    using TessalyEngine::CrashLog::CrashReporterClient;
    ASSERT_NE(CrashReporterClient::Dispatcher(), nullptr);
    EXPECT_EQ(CrashReporterClient::Dispatcher()->appId->ToUTF8(), "tessaly-sample");
    EXPECT_EQ(CrashReporterClient::Dispatcher()->version->ToUTF8(), "1.0.0");
    EXPECT_EQ(CrashReporterClient::Dispatcher()->platform->ToUTF8(), "iPhonePlayer");
    EXPECT_EQ(TessalyEngine::CrashLog::ReportSender::pingAddress.Get(), nullptr);

    // 1.5 s of the fixed clock is 75 frames.
    world.Step(73);
    EXPECT_FALSE(logo->GetEnabled());
    world.Step(3);
    EXPECT_TRUE(logo->GetEnabled());

    // The waits add up to 4.0 s (200 frames) from the start.
    const std::vector<std::string> scenes = RunUntil("FirstRun", 140);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "FirstRun"}));
    ASSERT_EQ(frames.size(), 2u);
    ExpectAboutFourSeconds(76 + frames[1]);
}

TEST_F(BootLoaderRun, LaterLaunchesReachTheMainSceneThroughTheLoadingScene)
{
    TessalyEngine::PlayerPrefs::SetInt(BootLoader::FirstRunDoneKey(), 1);
    world.LoadScene("Boot");
    EXPECT_FLOAT_EQ(world.Find("Boot")->GetComponent<TessalyEngine::AudioSource>()->GetVolume(), 1.0f);
    EXPECT_EQ(RunUntil("Menu", 260), (std::vector<std::string>{"Boot", "Loading", "Menu"}));
    ASSERT_EQ(frames.size(), 3u);
    ExpectAboutFourSeconds(frames[1]);
}

// A request is applied and forgotten at the end of its frame, so the loader's own update is called here
// between frames, with the engine's calls switched off.
TEST_F(BootLoaderRun, LeftAltSwitchesToFullScreenOnce)
{
    const int32_t previousWidth = TessalyEngine::Screen::GetWidth();
    const int32_t previousHeight = TessalyEngine::Screen::GetHeight();
    GameTestWorld::SetScreenSize(800, 600);
    world.LoadScene("Boot");
    BootLoader* loader = world.Find("Boot")->GetComponent<BootLoader>();
    loader->SetEnabled(false);
    loader->Update();
    EXPECT_EQ(GameTestWorld::RequestedResolution().fullScreen, -1) << "without the key";

    GameTestWorld::HoldKey(BootLoader::kFullScreenKey, true);
    world.Step();
    loader->Update();
    const GameTestWorld::ResolutionRequest asked = GameTestWorld::RequestedResolution();
    EXPECT_EQ((std::vector<int32_t>{asked.width, asked.height, asked.fullScreen}), (std::vector<int32_t>{800, 600, 1}));
    world.Step();
    loader->Update();
    EXPECT_EQ(GameTestWorld::RequestedResolution().fullScreen, -1) << "the key held again";
    GameTestWorld::HoldKey(BootLoader::kFullScreenKey, false);
    // The screen is the process's: the tests after this one measure the headless one.
    GameTestWorld::SetScreenSize(previousWidth, previousHeight);
}
} // namespace
} // namespace Game
