#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/RunLoop.h"

namespace
{
// The virtual display clock for the test's duration: no test here sleeps.
class FixedDisplayClockTest : public testing::Test
{
protected:
    void SetUp() override { ios::DisplayClock::SetFixedTickSeconds(0.02); }
    void TearDown() override { ios::DisplayClock::SetFixedTickSeconds(0.0); }
};

TEST_F(FixedDisplayClockTest, ALinkFiresEveryFrameIntervalRefreshesAndAdvancesTheVirtualClock)
{
    ios::RunLoop runLoop;
    std::vector<double> fired;
    ios::DisplayLink link(
        [&]
        {
            fired.push_back(link.Timestamp());
            if (fired.size() == 3)
                runLoop.Stop();
        });
    link.SetFrameInterval(2);
    link.AddToRunLoop(runLoop);
    const double start = ios::DisplayClock::Now();
    runLoop.Run();
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0] - start, 0.04, 1e-9);
    EXPECT_NEAR(fired[1] - fired[0], 0.04, 1e-9);
    EXPECT_NEAR(fired[2] - fired[1], 0.04, 1e-9);
}

TEST_F(FixedDisplayClockTest, APausedLinkSkipsRefreshesAndAnInvalidatedOneEndsTheLoop)
{
    ios::RunLoop runLoop;
    int fired = 0;
    int refreshes = 0;
    ios::DisplayLink counter([&] { refreshes++; });
    ios::DisplayLink link(
        [&]
        {
            fired++;
            link.Invalidate();
            counter.Invalidate();
        });
    counter.AddToRunLoop(runLoop);
    link.SetPaused(true);
    link.AddToRunLoop(runLoop);
    // Unpaused after three refreshes, by a deferred call queued from the counter.
    ios::DisplayLink unpauser(
        [&]
        {
            if (refreshes == 3)
            {
                runLoop.PerformOnNextTurn([&] { link.SetPaused(false); });
                unpauser.Invalidate();
            }
        });
    unpauser.AddToRunLoop(runLoop);
    runLoop.Run();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(refreshes, 4);
    EXPECT_FALSE(link.IsValid());
}

TEST(RunLoopTest, DeferredCallsRunOnTheNextTurnInOrderAndTheirOwnCallsOneTurnLater)
{
    ios::RunLoop runLoop;
    std::vector<int> order;
    runLoop.PerformOnNextTurn(
        [&]
        {
            order.push_back(1);
            runLoop.PerformOnNextTurn([&] { order.push_back(3); });
        });
    runLoop.PerformOnNextTurn([&] { order.push_back(2); });
    EXPECT_EQ(runLoop.RunPendingCalls(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Without a display link the loop returns once nothing is queued.
    runLoop.Run();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DisplayClockTest, TheRealClockFallsOnRefreshBoundaries)
{
    const double before = ios::DisplayClock::Now();
    const double refresh = ios::DisplayClock::WaitForNextRefresh();
    EXPECT_GE(ios::DisplayClock::Now(), refresh);
    EXPECT_GT(refresh, before);
    const double refreshes = refresh / ios::DisplayClock::kRefreshInterval;
    EXPECT_NEAR(refreshes, std::round(refreshes), 1e-3);
}
} // namespace
