#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include <optional>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
std::vector<int> s_Calls;
double s_RealTime = 0.0;

template <int Slot> void RecordSlot()
{
    s_Calls.push_back(Slot);
}

template <int... Slots> void FillRecorders(PlayerLoopStepTable& table, std::integer_sequence<int, Slots...>)
{
    ((table.steps[Slots] = RecordSlot<Slots>), ...);
}

// Swaps the process's step table for one under the test's control and restores it afterwards.
class PlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetPlayerLoopStepTable();
        GetPlayerLoopStepTable() = PlayerLoopStepTable();
        s_Calls.clear();
        // The time manager answers the loop's fixed-step question; its frame update is the test's.
        m_Time.emplace(kTimeManager);
        (*m_Time)->SetFixedDeltaTime(0.25f);
        (*m_Time)->SetMaximumDeltaTime(10.0f);
        s_RealTime = 0.0;
        (*m_Time)->SetRealTimeClock([] { return s_RealTime; });
        (*m_Time)->ResetTime();
        (*m_Time)->Update(); // the first frame after a reset does not advance
    }

    void TearDown() override
    {
        m_Time.reset();
        GetPlayerLoopStepTable() = m_Saved;
        SetFrameRenderingEnabled(true);
        SetFramerateChangeCallback(nullptr);
        SetTargetFrameRateValue(-1);
    }

    void RecordEverySlot()
    {
        FillRecorders(GetPlayerLoopStepTable(), std::make_integer_sequence<int, kPlayerLoopStepCount>());
    }

    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> slots;
        for (int slot = first; slot <= last; slot++)
            slots.push_back(slot);
        return slots;
    }

    static std::vector<int> FrameOrder(int fixedSteps)
    {
        std::vector<int> order = {0, 1, 3, 2};
        auto append = [&order](const std::vector<int>& slots)
        { order.insert(order.end(), slots.begin(), slots.end()); };
        append(Range(4, 31));
        for (int i = 0; i < fixedSteps; i++)
            append(Range(32, 42));
        append(Range(43, 63));
        append({67, 68, 64, 65, 66});
        append(Range(69, 86));
        append({98});
        append(Range(88, 97));
        return order;
    }

    // The frame's time: the time manager's current time becomes the clock's reading.
    void AdvanceTo(double seconds)
    {
        s_RealTime = seconds;
        (*m_Time)->Update();
    }

    std::optional<ScopedGameManager<TimeManager>> m_Time;
    PlayerLoopStepTable m_Saved;
};

TEST_F(PlayerLoopTest, RunsEverySlotInTheFixedOrderWithTheFixedStepsRepeatedAsTheClockDemands)
{
    RecordEverySlot();
    struct Frame
    {
        double currentTime;
        int fixedSteps;
    };
    // Delta 0.25: after the reset the first check runs one step without advancing; then one step per
    // whole delta that the frame's time has passed.
    const Frame frames[] = {{0.1, 1}, {0.75, 3}, {0.8, 0}, {1.0, 1}, {1.6, 2}, {1.7, 0}};
    for (const Frame& frame : frames)
    {
        s_Calls.clear();
        AdvanceTo(frame.currentTime);
        PlayerLoop();
        EXPECT_EQ(s_Calls, FrameOrder(frame.fixedSteps)) << "frame at " << frame.currentTime;
        EXPECT_FALSE((*m_Time)->IsUsingFixedTime());
    }
}

TEST_F(PlayerLoopTest, EmptySlotsAreSkippedAndNoFixedStepRunsWithoutATimeManager)
{
    m_Time.reset();
    SetPlayerLoopStep(kBeginFrameTimeSlot, RecordSlot<0>);
    SetPlayerLoopStep(kFixedBehaviourUpdateSlot, RecordSlot<35>);
    SetPlayerLoopStep(kDeviceStatsResetSlot, RecordSlot<97>);
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<int>{0, 97}));
}

TEST_F(PlayerLoopTest, ScriptTimeIsTheFixedTimeOnlyInsideTheFixedSteps)
{
    static std::vector<double> seen;
    seen.clear();
    SetPlayerLoopStep(kFixedBehaviourUpdateSlot, [] { seen.push_back(GetTimeManager()->GetCurrentTime()); });
    SetPlayerLoopStep(kBehaviourUpdateSlot, [] { seen.push_back(GetTimeManager()->GetCurrentTime()); });
    (*m_Time)->StepFixedTime(); // consume the check after the reset
    AdvanceTo(0.6);
    PlayerLoop();
    EXPECT_EQ(seen, (std::vector<double>{0.25, 0.5, 0.6}));
}

TEST_F(PlayerLoopTest, ARecursiveCallReportsOnceAndRunsNoStep)
{
    static int outerCalls;
    static int innerSteps;
    outerCalls = 0;
    innerSteps = 0;
    SetPlayerLoopStep(kAsyncUploadTimeSliceSlot, [] { innerSteps++; });
    SetPlayerLoopStep(kBehaviourUpdateSlot,
                      []
                      {
                          outerCalls++;
                          PlayerLoop();
                      });
    ExpectLoggedLine("An abnormal situation has occurred: the PlayerLoop internal function has been called "
                     "recursively. Please contact Customer Support with a sample project so that we can reproduce "
                     "the problem and troubleshoot it.");
    LogCapture log;
    PlayerLoop();
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(innerSteps, 1);
    EXPECT_EQ(log.Count("the PlayerLoop internal function has been called recursively"), 1);
    EXPECT_FALSE(IsInsidePlayerLoop());
}

TEST_F(PlayerLoopTest, AStepThatThrowsLeavesTheLoopUsableForTheNextFrame)
{
    SetPlayerLoopStep(kBehaviourUpdateSlot, [] { throw std::runtime_error("step failed"); });
    EXPECT_THROW(PlayerLoop(), std::runtime_error);
    EXPECT_FALSE(IsInsidePlayerLoop());

    SetPlayerLoopStep(kBehaviourUpdateSlot, RecordSlot<50>);
    LogCapture log;
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<int>{50}));
    EXPECT_EQ(log.Count("called recursively"), 0);
}

TEST_F(PlayerLoopTest, ThePlayersHookStepsCallTheirHooksInOrder)
{
    RegisterPlayerLoopSteps();
    FillRecorders(GetPlayerLoopStepTable(), std::integer_sequence<int, 87, 99, 100, 101, 102, 105, 106, 107>());
    m_Time.reset();

    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<int>{107, 105, 99, 100, 102, 101, 106, 87}));

    s_Calls.clear();
    SetFrameRenderingEnabled(false);
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<int>{107, 105, 99, 100, 102, 101}));

    s_Calls.clear();
    CallCanvasUpdateHooks();
    CallCanvasCameraHooks();
    EXPECT_EQ(s_Calls, (std::vector<int>{99, 100, 102, 101}));
}

TEST_F(PlayerLoopTest, DisplayHooksGetTheDisplayIndex)
{
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    CallPerDisplayHook(0);
    GetPlayerLoopStepTable().perDisplayHook = [](int display) { calls.push_back({103, display}); };
    GetPlayerLoopStepTable().overlayHook = [](int display) { calls.push_back({104, display}); };
    CallPerDisplayHook(0);
    CallOverlayHook(1);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{103, 0}, {104, 1}}));
}

TEST_F(PlayerLoopTest, WorldPlayingFollowsThePlayModeFlagFromTheFrameStart)
{
    SetWorldPlaying(false);
    PlayerLoop();
    EXPECT_TRUE(IsWorldPlaying());
}

TEST_F(PlayerLoopTest, SetTargetFrameRateStoresAndTellsTheShell)
{
    static std::vector<int> told;
    told.clear();
    SetTargetFrameRate(45);
    SetFramerateChangeCallback([](int fps) { told.push_back(fps); });
    SetTargetFrameRate(-1);
    SetTargetFrameRate(30);
    EXPECT_EQ(told, (std::vector<int>{-1, 30}));
    EXPECT_EQ(GetTargetFrameRate(), 30);
}
} // namespace
