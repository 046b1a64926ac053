#include <gtest/gtest.h>

#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Time/tests/TimeTestSupport.h"

namespace
{
using namespace timetests;

double s_Now = 0.0;
double FakeClock()
{
    return s_Now;
}

class TimeManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Now = 0.0;
        m_Time = NewReset<TimeManager>();
        m_Time->SetRealTimeClock(&FakeClock);
        m_Time->ResetTime();
    }
    // One frame that took the given real time.
    void Frame(double seconds)
    {
        s_Now += seconds;
        m_Time->Update();
    }
    int FixedStepsThisFrame()
    {
        int steps = 0;
        while (m_Time->StepFixedTime())
            steps++;
        return steps;
    }

    Owned<TimeManager> m_Time;
};

TEST_F(TimeManagerTest, TheFirstFrameAfterAResetDoesNotAdvance)
{
    Frame(0.5);
    EXPECT_EQ(m_Time->GetFrameTime(), 0.0);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
    Frame(0.25);
    EXPECT_DOUBLE_EQ(m_Time->GetFrameTime(), 0.25);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.25f);
    EXPECT_EQ(m_Time->GetFrameCount(), 2);
}

TEST_F(TimeManagerTest, FramesAreScaledAndLimitedByTheMaximumDelta)
{
    Frame(0.0);
    m_Time->SetTimeScale(0.5f);
    Frame(0.1);
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 0.1, 1e-9);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.05f);
    Frame(5.0);
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(m_Time->GetFrameTime(), 0.05 + 0.5 / 3.0, 1e-6);
    EXPECT_NEAR(m_Time->GetUnscaledTime(), 0.1 + 1.0 / 3.0, 1e-6);
}

TEST_F(TimeManagerTest, TheFrameAfterAPauseChangeAdvancesByTwoHundredthsScaled)
{
    Frame(0.0);
    m_Time->SetTimeScale(2.0f);
    m_Time->NotifyPauseStateChanged();
    Frame(30.0);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.04f);
    Frame(0.01);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
}

TEST_F(TimeManagerTest, FixedStepsPerFrameForFrameTimes)
{
    const struct
    {
        double frameSeconds;
        int steps;
    } frames[] = {
        {0.0, 1},   // the check after a reset answers once without advancing
        {0.01, 0},  // fixed time 0 + 0.02 > 0.01
        {0.01, 1},  // 0.02 reached exactly
        {0.065, 3}, // 0.085: steps at 0.04, 0.06, 0.08
        {0.005, 0}, // 0.09
        {0.5, 17},  // limited to a third of a second: 0.4233; steps from 0.1 up to 0.42
    };
    for (const auto& frame : frames)
    {
        Frame(frame.frameSeconds);
        // Asking whether a step is due does not step.
        EXPECT_EQ(m_Time->IsFixedStepDue(), frame.steps > 0) << "after " << m_Time->GetFrameTime();
        EXPECT_EQ(m_Time->IsFixedStepDue(), frame.steps > 0);
        EXPECT_EQ(FixedStepsThisFrame(), frame.steps) << "after " << m_Time->GetFrameTime();
        EXPECT_FALSE(m_Time->IsFixedStepDue());
        EXPECT_FALSE(m_Time->IsUsingFixedTime());
    }
}

TEST_F(TimeManagerTest, AZeroFixedDeltaRunsNoFixedStepRatherThanLoopingForever)
{
    m_Time->SetFixedDeltaTime(0.0f);
    Frame(0.0);
    EXPECT_EQ(FixedStepsThisFrame(), 1);
    Frame(0.1);
    EXPECT_FALSE(m_Time->IsFixedStepDue());
    EXPECT_EQ(FixedStepsThisFrame(), 0);
}

TEST_F(TimeManagerTest, ScriptsReadTheFixedTimeInsideTheFixedLoop)
{
    Frame(0.0);
    Frame(0.05);
    ASSERT_TRUE(m_Time->StepFixedTime());
    ASSERT_TRUE(m_Time->StepFixedTime());
    EXPECT_DOUBLE_EQ(m_Time->GetCurrentTime(), static_cast<double>(0.02f));
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    ASSERT_TRUE(m_Time->StepFixedTime());
    ASSERT_FALSE(m_Time->StepFixedTime());
    EXPECT_NEAR(m_Time->GetCurrentTime(), 0.05, 1e-9);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.05f);
}

TEST_F(TimeManagerTest, AResetStartsANewRunWithTheFixedStepDue)
{
    Frame(0.0);
    Frame(0.1);
    FixedStepsThisFrame();
    m_Time->ResetTime();
    EXPECT_EQ(m_Time->GetFrameTime(), 0.0);
    EXPECT_EQ(m_Time->GetFixedTime(), 0.0);
    EXPECT_TRUE(m_Time->StepFixedTime());
    EXPECT_FALSE(m_Time->StepFixedTime());
}

TEST_F(TimeManagerTest, TimeScaleOutsideZeroToAHundredIsRefused)
{
    for (float scale : {-0.5f, 100.5f, std::numeric_limits<float>::quiet_NaN()})
    {
        LogCapture log;
        m_Time->SetTimeScale(scale);
        EXPECT_EQ(log.Count("Time.timeScale is out of range. Needs to be between 0 and 100."), 1);
        EXPECT_EQ(m_Time->GetTimeScale(), 1.0f);
    }
    m_Time->SetTimeScale(100.0f);
    EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);
    m_Time->SetTimeScale(0.0f);
    Frame(0.0);
    Frame(0.1);
    EXPECT_EQ(m_Time->GetFrameTime(), 0.0);
    EXPECT_EQ(m_Time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, RoundTripKeepsTheStoredSteps)
{
    m_Time->SetFixedDeltaTime(0.01f);
    m_Time->SetMaximumDeltaTime(0.1f);
    m_Time->SetTimeScale(0.75f);
    ExpectRoundTripInEveryBackend<TimeManager>(*m_Time,
                                               [](TimeManager& read)
                                               {
                                                   EXPECT_FLOAT_EQ(read.GetFixedDeltaTime(), 0.01f);
                                                   EXPECT_FLOAT_EQ(read.GetMaximumDeltaTime(), 0.1f);
                                                   EXPECT_FLOAT_EQ(read.GetTimeScale(), 0.75f);
                                                   EXPECT_FLOAT_EQ(read.GetMaximumParticleDeltaTime(), 0.03f);
                                               });
}

TEST_F(TimeManagerTest, TheGameClocksFollowTheLoadedManager)
{
    GameTimeService* clocks = GetGameTimeService();
    ASSERT_NE(clocks, nullptr);
    EXPECT_EQ(clocks->GetFrameCount(), 0);
    SetGameManagerByIndex(kTimeManager, m_Time.get());
    Frame(0.0);
    Frame(0.03);
    m_Time->StepFixedTime();
    m_Time->StepFixedTime();
    EXPECT_EQ(clocks->GetFrameCount(), 2);
    EXPECT_NEAR(clocks->GetFrameTime(), 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(clocks->GetFixedTime(), static_cast<double>(0.02f));
    EXPECT_DOUBLE_EQ(clocks->GetCurrentTime(), static_cast<double>(0.02f));
    SetGameManagerByIndex(kTimeManager, nullptr);
    EXPECT_EQ(clocks->GetCurrentTime(), 0.0);
}
} // namespace
