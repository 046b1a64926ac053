#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
