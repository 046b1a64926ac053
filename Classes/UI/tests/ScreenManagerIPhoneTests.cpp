#include <gtest/gtest.h>

#include "Classes/UI/TessalyViewController.h"
#include "Platform/iOS/UIKit/IdleTimer.h"
#include "Runtime/Player/Screen/ScreenManagerIPhone.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class ScreenManagerIPhoneTest : public testing::Test
{
protected:
    void SetUp() override { ResetScreenState(); }
    void TearDown() override
    {
        ResetScreenState();
        ios::SetIdleTimerDisabled(false);
    }

    ScreenManagerIPhone screen;
};
} // namespace

TEST_F(ScreenManagerIPhoneTest, SizeReportsCorrectTheOrientationToTheShape)
{
    const struct
    {
        int width, height, orientation, corrected;
    } cases[] = {
        {2048, 1536, 1, 3}, {2048, 1536, 2, 4}, {1536, 2048, 3, 2}, {1536, 2048, 4, 1},
        {2048, 1536, 3, 3}, {1536, 2048, 1, 1}, {1024, 1024, 1, 1}, {2048, 1536, 0, 0},
    };
    for (const auto& c : cases)
    {
        ResetScreenState();
        EXPECT_EQ(UpdateScreenSizeAndOrientation(c.width, c.height, c.orientation), c.corrected)
            << c.width << "x" << c.height << " " << c.orientation;
        EXPECT_EQ(screen.GetScreenOrientation(), c.corrected);
    }
}

TEST_F(ScreenManagerIPhoneTest, ARequestedResolutionFollowsTheOrientationsShape)
{
    UpdateScreenSizeAndOrientation(1536, 2048, 1);
    EXPECT_EQ(screen.GetWidth(), 1536);
    EXPECT_EQ(screen.GetHeight(), 2048);

    screen.RequestResolution(768, 1024, 1, 60);
    EXPECT_EQ(screen.GetRequestedWidth(), 768);
    EXPECT_EQ(screen.GetRequestedRefreshRate(), 60);
    // Turned to landscape, the request turns with it and becomes the engine's size.
    EXPECT_EQ(UpdateScreenSizeAndOrientation(2048, 1536, 1), 3);
    int width = 0, height = 0;
    EngineGetRequestedResolution(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 768);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
}

TEST_F(ScreenManagerIPhoneTest, ARequestTakesEffectAtTheNextSizeReport)
{
    UpdateScreenSizeAndOrientation(2048, 1536, 3);
    screen.RequestResolution(1280, 720, 1, 0);
    EXPECT_EQ(screen.GetWidth(), 2048);
    UpdateScreenSizeAndOrientation(2048, 1536, 3);
    EXPECT_EQ(screen.GetWidth(), 1280);
    EXPECT_EQ(screen.GetHeight(), 720);
}

TEST_F(ScreenManagerIPhoneTest, OrientationRequestsStayPendingUntilCleared)
{
    UpdateScreenSizeAndOrientation(1536, 2048, 1);
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_EQ(GetRequestedOrientation(), 1);

    screen.RequestOrientation(ScreenManager::kAutoRotation);
    EXPECT_TRUE(EngineHasOrientationRequest());
    EXPECT_TRUE(EngineIsAutoRotationRequested());
    // A size report keeps an automatic-rotation request as it is.
    UpdateScreenSizeAndOrientation(2048, 1536, 3);
    EXPECT_EQ(GetRequestedOrientation(), ScreenManager::kAutoRotation);

    screen.RequestOrientation(4);
    EXPECT_FALSE(EngineIsAutoRotationRequested());
    EXPECT_EQ(GetRequestedOrientation(), 4);
    EngineClearOrientationRequest();
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_EQ(GetRequestedOrientation(), 3);
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeoutIsTheIdleTimer)
{
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
    screen.SetSleepTimeout(-1);
    EXPECT_TRUE(ios::IsIdleTimerDisabled());
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    screen.SetSleepTimeout(0);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerIPhoneTest, SettingTheOrientationDirectlyChangesNothing)
{
    UpdateScreenSizeAndOrientation(1536, 2048, 1);
    screen.SetScreenOrientation(3);
    EXPECT_EQ(screen.GetScreenOrientation(), 1);
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_TRUE(screen.IsFullScreen());
}

TEST_F(ScreenManagerIPhoneTest, TheAutorotationMaskHasOneBitPerOrientation)
{
    static int s_Attempts;
    s_Attempts = 0;
    ScreenManager::SetOrientationMaskChangedHook([] { ++s_Attempts; });
    screen.SetIsOrientationEnabled(2, false);
    screen.SetIsOrientationEnabled(4, false);
    EXPECT_EQ(screen.GetAutorotationMask(), 5u);
    EXPECT_TRUE(screen.GetIsOrientationEnabled(3));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(4));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(5));
    EXPECT_EQ(s_Attempts, 2);
    ScreenManager::SetOrientationMaskChangedHook(&AttemptRotationToDeviceOrientation);
}
