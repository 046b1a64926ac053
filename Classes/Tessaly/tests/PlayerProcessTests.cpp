#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts)
{
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(output, texts, missing)) << "missing or out of order: \"" << missing << "\" in\n" << output;
}

class PlayerProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    }

    TemporaryFolder m_State;
};

TEST_F(PlayerProcess, RunsTheGivenFramesOnTheFixedClockAndQuitsWithStatusZero)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltBundlePath() + "/Data/globalgamemanagers"))
        << "the sample bundle is not built at " << BuiltBundlePath();
    const PlayerRun run = RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"-> applicationDidFinishLaunching()\n", "-> applicationDidBecomeActive()\n",
                               "Initialize engine version: "});
    EXPECT_EQ(run.output.find("applicationWillTerminate"), std::string::npos) << "a quit is not a termination";
    // Standard output is a pipe here, so the console goes to the system log as well.
    ExpectInOrder(run.errors, {"-> registered pravix modules 0x", "-> applicationDidFinishLaunching()"});
}

TEST_F(PlayerProcess, WithoutABundleOptionTheBuiltBundlePlaysAndTheLastFrameIsWrittenAsPNG)
{
    const std::string screenshot = m_State.Path() + "/last.png";
    const PlayerRun run = RunPlayer({"--frames", "3", "--fixed-dt", "0.02", "--screenshot", screenshot}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::ifstream file(screenshot, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof(signature));
    EXPECT_EQ(std::string(signature, sizeof(signature)), std::string("\x89PNG\r\n\x1a\n", 8));
}

struct RenderingPath
{
    const char* name;
    const char* graphicsAPIs; // the build settings' list, most wanted first
};

class ScreenshotOfEachRenderingPath : public PlayerProcess, public testing::WithParamInterface<RenderingPath>
{
};

// Nothing draws into the frame yet, so every pixel is the colour the surface is cleared to before the
// engine's rendering is copied in.
TEST_P(ScreenshotOfEachRenderingPath, IsTheLandscapeScreenInTheClearColour)
{
    std::ifstream source(TESSALY_CONTENT_DIR "/bundle.json");
    std::string content((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const std::string list = "\"m_GraphicsAPIs\": [16, 11, 8]";
    const size_t at = content.find(list);
    ASSERT_NE(at, std::string::npos) << "the sample's API list changed";
    content.replace(at, list.size(), std::string("\"m_GraphicsAPIs\": ") + GetParam().graphicsAPIs);
    const std::string sources = m_State.Write("bundle.json", content);
    const std::string bundle = m_State.Path() + "/bundle";
    const std::string tool = BuiltPlayerPath().substr(0, BuiltPlayerPath().rfind("/Classes/")) + "/tools/tessaly-content";
    ASSERT_EQ(std::system((tool + " bundle " + sources + " " + bundle + "/Data > /dev/null").c_str()), 0);

    const std::string screenshot = m_State.Path() + "/last.png";
    const PlayerRun run = RunPlayer(
        {"--bundle", bundle, "--frames", "3", "--fixed-dt", "0.02", "--screenshot", screenshot}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, screenshot.c_str()), 0) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
    EXPECT_EQ(image.width, 1334u);
    EXPECT_EQ(image.height, 750u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<std::ptrdiff_t>(pixels.size()));
}

INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotOfEachRenderingPath,
                         testing::Values(RenderingPath{"Metal", "[16, 11, 8]"},
                                         RenderingPath{"OpenGLES3", "[11, 8]"}),
                         [](const testing::TestParamInfo<RenderingPath>& info) { return std::string(info.param.name); });

TEST_F(PlayerProcess, ABundleWithoutGlobalGameManagersEndsBeforeAnyWindowWithStatusOne)
{
    TemporaryFolder bundle;
    std::filesystem::create_directories(bundle.Path() + "/Data/Managed");
    const PlayerRun run = RunPlayer({"--bundle", bundle.Path(), "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
    ExpectInOrder(run.output, {"-> applicationDidFinishLaunching()\n",
                               "No GlobalGameManagers file was found, quitting player!\n",
                               "   engine intialization failed\n"});
    EXPECT_EQ(run.output.find("applicationDidBecomeActive"), std::string::npos);
}

TEST_F(PlayerProcess, ScriptedLifecycleEventsReachTheDelegateBetweenFrames)
{
    const std::string input = m_State.Write("input.txt", "# leave and come back\n"
                                                         "2 app resign\n"
                                                         "3 app background\n"
                                                         "4 app memorywarning\n"
                                                         "5 app foreground\n"
                                                         "6 app active\n");
    const PlayerRun run = RunPlayer(
        {"--bundle", BuiltBundlePath(), "--frames", "8", "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"-> applicationDidBecomeActive()\n", "-> applicationWillResignActive()\n",
                               "-> applicationDidEnterBackground()\n",
                               "WARNING -> applicationDidReceiveMemoryWarning()\n",
                               "-> applicationWillEnterForeground()\n", "-> applicationDidBecomeActive()\n"});
}

TEST_F(PlayerProcess, TheSystemTerminatingThePlayerTearsItDownOnce)
{
    const std::string input = m_State.Write("input.txt", "3 app terminate\n");
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"-> applicationDidBecomeActive()\n", "-> applicationWillTerminate()\n"});
}
} // namespace
