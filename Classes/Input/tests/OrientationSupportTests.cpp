#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/Input/OrientationSupport.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Runtime/Testing/LogCapture.h"

namespace orientationsupporttests
{
TEST(OrientationSupportTest, OrientationAfterTransformFollowsTheRotationTable)
{
    const struct
    {
        int orientation;
        double radians;
        int expected;
    } cases[] = {
        {1, 0.0, 1},     {1, M_PI_2, 3},  {2, M_PI_2, 4},  {3, M_PI_2, 2}, {4, M_PI_2, 1}, {1, -M_PI_2, 4},
        {2, -M_PI_2, 3}, {3, -M_PI_2, 1}, {4, -M_PI_2, 2}, {4, M_PI, 3},   {1, -M_PI, 2},  {3, M_PI, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, OrientationAfterTransform(c.orientation, ios::AffineTransform::Rotation(c.radians)))
            << c.orientation << " by " << c.radians;
}

TEST(OrientationSupportTest, UnhandledOrientationsAndAnglesKeepTheOrientation)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(7, OrientationAfterTransform(7, ios::AffineTransform::Rotation(M_PI_2)));
    EXPECT_EQ("rotation unhandled: 90\n", testing::internal::GetCapturedStdout());
    LogCapture log;
    EXPECT_EQ(2, OrientationAfterTransform(2, ios::AffineTransform::Rotation(M_PI / 4.0)));
    EXPECT_TRUE(log.Contains("rotDeg == 0 || rotDeg == 90"));
}

TEST(OrientationSupportTest, TransformsBetweenOrientationsTurnByTheDifference)
{
    EXPECT_EQ(1, ClampInterfaceOrientation(5));
    EXPECT_EQ(4, ClampInterfaceOrientation(4));
    const ios::AffineTransform t = TransformBetweenOrientations(3, 4);
    EXPECT_NEAR(-1.0, t.a, 1e-12);
    EXPECT_NEAR(0.0, t.b, 1e-12);
}

TEST(OrientationSupportTest, OrientViewTurnsAPortraitViewToLandscape)
{
    ios::ViewController controller;
    auto view = std::make_shared<ios::View>(ios::Rect{0.0, 0.0, 320.0, 480.0});
    ASSERT_EQ(1, ControllerInterfaceOrientation(controller));
    OrientView(controller, *view, 3);
    EXPECT_NEAR(0.0, view->Transform().a, 1e-12);
    EXPECT_NEAR(1.0, view->Transform().b, 1e-12);
    EXPECT_NEAR(480.0, view->Bounds().width, 1e-9);
    EXPECT_NEAR(320.0, view->Bounds().height, 1e-9);
    // Turning to where it already is changes nothing.
    OrientView(controller, *view, 3);
    EXPECT_NEAR(480.0, view->Bounds().width, 1e-9);
}
} // namespace orientationsupporttests
