#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/SystemLogHook.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Settings/BuildSettings.h"

namespace
{
std::vector<std::string> s_Calls;

TEST(EngineEntryPointsTest, RenderingAPIsFollowTheBuildSettingsListWithinTheCapacity)
{
    ScopedGameManager<BuildSettings> settings(kBuildSettingsManager);
    struct Case
    {
        std::vector<int32_t> list;
        int capacity;
        std::vector<TessalyRenderingAPI> expected;
    };
    const Case cases[] = {
        {{16, 99, 8, 11}, 3, {kRenderingAPIMetal, kRenderingAPIOpenGLES2}},
        {{11, 16}, 8, {kRenderingAPIOpenGLES3, kRenderingAPIMetal}},
        {{}, 4, {kRenderingAPIOpenGLES2}},
        {{7, 99}, 4, {kRenderingAPIOpenGLES2}},
    };
    for (const Case& c : cases)
    {
        settings->m_GraphicsAPIs.assign(c.list.data(), c.list.data() + c.list.size());
        TessalyRenderingAPI apis[8] = {};
        const int count = EngineGetRenderingAPIs(c.capacity, apis);
        EXPECT_EQ(std::vector<TessalyRenderingAPI>(apis, apis + count), c.expected) << "capacity " << c.capacity;
    }
}

TEST(EngineEntryPointsTest, AnnouncedPauseAndResumeGoThroughTheDeferredQueue)
{
    ScopedGameManager<BuildSettings> settings(kBuildSettingsManager);
    static std::vector<bool> queued;
    queued.clear();
    SetDeferredPauseMessageQueue([](bool paused) { queued.push_back(paused); });

    EngineWillPause();
    TessalyPause(1);
    EXPECT_TRUE(EngineIsPaused());
    EngineWillResume();
    TessalyPause(0);
    EXPECT_FALSE(EngineIsPaused());
    SetDeferredPauseMessageQueue(QueueDeferredApplicationPause);
    EXPECT_EQ(queued, (std::vector<bool>{true, false}));
}

TEST(EngineEntryPointsTest, PauseCallsOffTheMainThreadOnlyWarn)
{
    testing::internal::CaptureStdout();
    EngineCheckPauseCallThread();
    std::thread([] { EngineCheckPauseCallThread(); }).join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: Calling TessalyPause functions should be done on the main thread!");
}

class EngineFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetPlayerLoopStepTable();
        GetPlayerLoopStepTable() = PlayerLoopStepTable();
        SetPlayerLoopStep(kBehaviourUpdateSlot,
                          [] { s_Calls.push_back(IsFrameRenderingEnabled() ? "frame" : "batch frame"); });
        ShellShutdownRoutines routines;
        routines.cleanupPlayer = [] { s_Calls.push_back("cleanup"); };
        routines.quitApplication = [] { s_Calls.push_back("quit"); };
        routines.unloadApplication = [] { s_Calls.push_back("unload"); };
        SetShellShutdownRoutines(routines);
        s_Calls.clear();
    }

    void TearDown() override
    {
        SetShellShutdownRoutines(ShellShutdownRoutines());
        GetPlayerLoopStepTable() = m_Saved;
        EnginePlayerLoopFrame(false);
    }

    PlayerLoopStepTable m_Saved;
};

TEST_F(EngineFrameTest, AQuitOrUnloadRequestTearsDownAfterTheFrame)
{
    ScopedGameManager<InputManager> input(kInputManager);
    EngineRunFrame();
    EnginePlayerLoopFrame(true);
    input->SetUnloadRequested(true);
    EngineRunFrame();
    input->QuitApplication();
    EngineRunFrame();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"frame", "batch frame", "frame", "cleanup", "unload", "frame",
                                                 "cleanup", "quit"}));
}

TEST(EngineLogPrintHookTest, TheHookSeesEveryConsoleLineAndDecidesWhetherItIsWritten)
{
    static std::vector<std::pair<int, std::string>> seen;
    static int result;
    seen.clear();
    EngineSetLogPrintHook(
        [](int type, const char* format, va_list args)
        {
            char line[128];
            std::vsnprintf(line, sizeof(line), format, args);
            seen.emplace_back(type, line);
            return result;
        },
        nullptr);
    testing::internal::CaptureStdout();
    result = 0;
    PrintToConsole("hidden %d\n", 1);
    result = 1;
    PrintToConsole("shown %d\n", 2);
    const std::string written = testing::internal::GetCapturedStdout();
    EngineSetLogPrintHook(nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{5, "hidden 1\n"}, {5, "shown 2\n"}}));
    EXPECT_EQ(written, "shown 2\n");
}
} // namespace
