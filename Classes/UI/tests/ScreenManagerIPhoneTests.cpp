#include <gtest/gtest.h>

#include "Classes/UI/TessalyViewController.h"
#include "Platform/iOS/UIKit/IdleTimer.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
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
        int width, height;
        ScreenOrientation orientation, corrected;
    } cases[] = {
        {2048, 1536, kPortrait, kLandscapeLeft},
        {2048, 1536, kPortraitUpsideDown, kLandscapeRight},
        {1536, 2048, kLandscapeLeft, kPortraitUpsideDown},
        {1536, 2048, kLandscapeRight, kPortrait},
        {2048, 1536, kLandscapeLeft, kLandscapeLeft},
        {1536, 2048, kPortrait, kPortrait},
        {1024, 1024, kPortrait, kPortrait},
        {2048, 1536, kScreenOrientationUnknown, kScreenOrientationUnknown},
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
    UpdateScreenSizeAndOrientation(1536, 2048, kPortrait);
    EXPECT_EQ(screen.GetWidth(), 1536);
    EXPECT_EQ(screen.GetHeight(), 2048);

    screen.RequestResolution(768, 1024, 1, 60);
    EXPECT_EQ(screen.GetRequestedWidth(), 768);
    EXPECT_EQ(screen.GetRequestedRefreshRate(), 60);
    // Turned to landscape, the request turns with it and becomes the engine's size.
    EXPECT_EQ(UpdateScreenSizeAndOrientation(2048, 1536, kPortrait), kLandscapeLeft);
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
    UpdateScreenSizeAndOrientation(2048, 1536, kLandscapeLeft);
    screen.RequestResolution(1280, 720, 1, 0);
    EXPECT_EQ(screen.GetWidth(), 2048);
    UpdateScreenSizeAndOrientation(2048, 1536, kLandscapeLeft);
    EXPECT_EQ(screen.GetWidth(), 1280);
    EXPECT_EQ(screen.GetHeight(), 720);
}

TEST_F(ScreenManagerIPhoneTest, OrientationRequestsStayPendingUntilCleared)
{
    UpdateScreenSizeAndOrientation(1536, 2048, kPortrait);
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_EQ(GetRequestedOrientation(), kPortrait);

    screen.RequestOrientation(kAutoRotation);
    EXPECT_TRUE(EngineHasOrientationRequest());
    EXPECT_TRUE(EngineIsAutoRotationRequested());
    // A size report keeps an automatic-rotation request as it is.
    UpdateScreenSizeAndOrientation(2048, 1536, kLandscapeLeft);
    EXPECT_EQ(GetRequestedOrientation(), kAutoRotation);

    screen.RequestOrientation(kLandscapeRight);
    EXPECT_FALSE(EngineIsAutoRotationRequested());
    EXPECT_EQ(GetRequestedOrientation(), kLandscapeRight);
    EngineClearOrientationRequest();
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_EQ(GetRequestedOrientation(), kLandscapeLeft);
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
    UpdateScreenSizeAndOrientation(1536, 2048, kPortrait);
    screen.SetScreenOrientation(kLandscapeLeft);
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
    EXPECT_FALSE(EngineHasOrientationRequest());
    EXPECT_TRUE(screen.IsFullScreen());
}

TEST_F(ScreenManagerIPhoneTest, TheAutorotationMaskHasOneBitPerOrientation)
{
    static int s_Attempts;
    s_Attempts = 0;
    ScreenManager::SetOrientationMaskChangedHook([] { ++s_Attempts; });
    screen.SetIsOrientationEnabled(kPortraitUpsideDown, false);
    screen.SetIsOrientationEnabled(kLandscapeRight, false);
    EXPECT_EQ(screen.GetAutorotationMask(), 5u);
    EXPECT_TRUE(screen.GetIsOrientationEnabled(kLandscapeLeft));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(kLandscapeRight));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(kAutoRotation));
    EXPECT_FALSE(screen.GetIsOrientationEnabled(kScreenOrientationUnknown));
    EXPECT_EQ(s_Attempts, 2);
    ScreenManager::SetOrientationMaskChangedHook(&AttemptRotationToDeviceOrientation);
}
