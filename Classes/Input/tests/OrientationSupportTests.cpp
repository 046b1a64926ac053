#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/Input/OrientationSupport.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace orientationsupporttests
{
using enum ios::InterfaceOrientation;
constexpr ios::InterfaceOrientation kPortraitUp = kInterfaceOrientationPortrait;
constexpr ios::InterfaceOrientation kUpsideDown = kInterfaceOrientationPortraitUpsideDown;
constexpr ios::InterfaceOrientation kRight = kInterfaceOrientationLandscapeRight;
constexpr ios::InterfaceOrientation kLeft = kInterfaceOrientationLandscapeLeft;

TEST(OrientationSupportTest, OrientationAfterTransformFollowsTheRotationTable)
{
    const struct
    {
        ios::InterfaceOrientation orientation;
        double radians;
        ios::InterfaceOrientation expected;
    } cases[] = {
        {kPortraitUp, 0.0, kPortraitUp}, {kPortraitUp, M_PI_2, kRight},     {kUpsideDown, M_PI_2, kLeft},
        {kRight, M_PI_2, kUpsideDown},   {kLeft, M_PI_2, kPortraitUp},      {kPortraitUp, -M_PI_2, kLeft},
        {kUpsideDown, -M_PI_2, kRight},  {kRight, -M_PI_2, kPortraitUp},    {kLeft, -M_PI_2, kUpsideDown},
        {kLeft, M_PI, kRight},           {kPortraitUp, -M_PI, kUpsideDown}, {kRight, M_PI, kLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, OrientationAfterTransform(c.orientation, ios::AffineTransform::Rotation(c.radians)))
            << c.orientation << " by " << c.radians;
}

TEST(OrientationSupportTest, UnhandledOrientationsAndAnglesKeepTheOrientation)
{
    testing::internal::CaptureStdout();
    const auto outside = static_cast<ios::InterfaceOrientation>(7);
    EXPECT_EQ(outside, OrientationAfterTransform(outside, ios::AffineTransform::Rotation(M_PI_2)));
    EXPECT_EQ(kInterfaceOrientationUnknown,
              OrientationAfterTransform(kInterfaceOrientationUnknown, ios::AffineTransform::Rotation(-M_PI_2)));
    EXPECT_EQ("rotation unhandled: 90\nrotation unhandled: -90\n", testing::internal::GetCapturedStdout());
    ExpectLoggedLine("rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
    LogCapture log;
    EXPECT_EQ(kUpsideDown, OrientationAfterTransform(kUpsideDown, ios::AffineTransform::Rotation(M_PI / 4.0)));
    EXPECT_TRUE(log.Contains("rotDeg == 0 || rotDeg == 90"));
}

TEST(OrientationSupportTest, TransformsBetweenOrientationsTurnByTheDifference)
{
    const ios::AffineTransform t = TransformBetweenOrientations(kRight, kLeft);
    EXPECT_NEAR(-1.0, t.a, 1e-12);
    EXPECT_NEAR(0.0, t.b, 1e-12);
}

// The engine names the landscapes after the turn of the device, the interface after the content.
TEST(OrientationSupportTest, OrientationsCrossToTheEngineWithTheirNumber)
{
    const struct
    {
        ios::InterfaceOrientation interface;
        ScreenOrientation engine;
    } cases[] = {{kInterfaceOrientationUnknown, kScreenOrientationUnknown},
                 {kPortraitUp, kPortrait},
                 {kUpsideDown, kPortraitUpsideDown},
                 {kRight, kLandscapeLeft},
                 {kLeft, kLandscapeRight}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.engine, ScreenOrientationOf(c.interface)) << c.interface;
        EXPECT_EQ(c.interface, ClampInterfaceOrientation(c.engine)) << c.engine;
    }
    EXPECT_EQ(kPortraitUp, ClampInterfaceOrientation(kAutoRotation));
    EXPECT_EQ(kPortraitUp, ClampInterfaceOrientation(static_cast<ScreenOrientation>(9)));
}

TEST(OrientationSupportTest, OrientViewTurnsAPortraitViewToLandscape)
{
    ios::ViewController controller;
    auto view = std::make_shared<ios::View>(ios::Rect{0.0, 0.0, 320.0, 480.0});
    ASSERT_EQ(kPortraitUp, ControllerInterfaceOrientation(controller));
    OrientView(controller, *view, kRight);
    EXPECT_NEAR(0.0, view->Transform().a, 1e-12);
    EXPECT_NEAR(1.0, view->Transform().b, 1e-12);
    EXPECT_NEAR(480.0, view->Bounds().width, 1e-9);
    EXPECT_NEAR(320.0, view->Bounds().height, 1e-9);
    // Turning to where it already is changes nothing.
    OrientView(controller, *view, kRight);
    EXPECT_NEAR(480.0, view->Bounds().width, 1e-9);
}
} // namespace orientationsupporttests
