#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Classes/Input/ActivityIndicator.h"
#include "Classes/Input/SplashScreen.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/UIKit/Screen.h"

namespace splashscreentests
{
struct NameCase
{
    LaunchImageQuery query;
    const char* name;
};

LaunchImageQuery Phone(double height, double scale)
{
    LaunchImageQuery query;
    query.screenWidth = height == 480.0 ? 320.0 : 375.0;
    query.screenHeight = height;
    query.scale = scale;
    query.orientable = height == 736.0;
    return query;
}

TEST(SplashScreenTest, LaunchImageNamesFollowTheDevice)
{
    LaunchImageQuery pad;
    pad.idiom = 1;
    pad.screenWidth = 1024.0;
    pad.screenHeight = 768.0;
    pad.scale = 2.0;
    pad.orientation = ios::kInterfaceOrientationLandscapeRight;
    pad.orientable = true;
    pad.portrait = pad.portraitUpsideDown = false;
    LaunchImageQuery portraitOnlyPlus = Phone(736.0, 3.0);
    portraitOnlyPlus.orientation = ios::kInterfaceOrientationLandscapeRight;
    portraitOnlyPlus.landscapeLeft = portraitOnlyPlus.landscapeRight = false;
    const NameCase cases[] = {
        {Phone(667.0, 3.0), "LaunchImage-800-667h@2x"},
        {Phone(568.0, 2.0), "LaunchImage-700-568h@2x"},
        {Phone(480.0, 2.0), "LaunchImage-700@2x"},
        {Phone(480.0, 1.0), "LaunchImage-700"},
        {Phone(736.0, 3.0), "LaunchImage-800-Portrait-736h@3x"},
        {portraitOnlyPlus, "LaunchImage-800-Portrait-736h@3x"},
        {pad, "LaunchImage-700-Landscape@2x~ipad"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.name, LaunchImageFileName(c.query)) << c.query.screenHeight << " @" << c.query.scale;
    EXPECT_EQ("LaunchImage~667h", LaunchImageAssetName(0, 375.0, 667.0));
    EXPECT_EQ("LaunchImage~iPad", LaunchImageAssetName(1, 768.0, 1024.0));
    EXPECT_EQ("LaunchImage", LaunchImageAssetName(0, 320.0, 480.0));
}

class SplashWindowTest : public testing::Test
{
protected:
    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        SetSplashLaunchInfo(SplashLaunchInfo());
        SetSplashScreenSizeHandler(nullptr);
        ios::Screen::Main()->Configure(ios::Size{375.0, 667.0}, 2.0);
        ios::Screen::Main()->SetInterfaceOrientation(ios::kInterfaceOrientationPortrait);
    }

    static void OnSize(unsigned width, unsigned height, ios::InterfaceOrientation orientation)
    {
        s_Width = width;
        s_Height = height;
        s_Orientation = orientation;
    }

    static inline unsigned s_Width = 0;
    static inline unsigned s_Height = 0;
    static inline ios::InterfaceOrientation s_Orientation = ios::kInterfaceOrientationUnknown;
    std::shared_ptr<ios::Window> window = std::make_shared<ios::Window>(ios::Rect{0.0, 0.0, 375.0, 667.0});
};

TEST_F(SplashWindowTest, APhoneSplashStaysPortraitAndTellsTheEngineItsPixels)
{
    SetSplashScreenSizeHandler(OnSize);
    ShowSplashScreen(window.get());
    ASSERT_NE(nullptr, SplashScreen::Instance());
    EXPECT_EQ(window->RootViewController().get(), SplashScreenController::Instance());
    EXPECT_EQ(750u, s_Width);
    EXPECT_EQ(1334u, s_Height);
    EXPECT_EQ(ios::kInterfaceOrientationPortrait, s_Orientation);
    // Not orientable with portrait supported: only the portrait orientations remain.
    EXPECT_EQ(2u | 4u, SplashScreenController::Instance()->SupportedInterfaceOrientations());
    // No launch image in the bundle: an empty image view.
    EXPECT_EQ("", SplashScreen::Instance()->ImagePath());

    HideSplashScreen();
    EXPECT_EQ(nullptr, SplashScreen::Instance());
    EXPECT_TRUE(window->Subviews().empty());
}

TEST_F(SplashWindowTest, TheBundlesLaunchImageForTheDeviceIsShown)
{
    const std::filesystem::path bundle =
        std::filesystem::path(testing::TempDir()) / ("splash-bundle-" + std::to_string(getpid()));
    std::filesystem::create_directories(bundle);
    std::ofstream(bundle / "LaunchImage-800-667h@2x.png") << "png";
    const std::string previous = ios::Bundle::MainBundlePath();
    ios::Bundle::SetMainBundlePath(bundle.string());
    ShowSplashScreen(window.get());
    const std::string shown = SplashScreen::Instance()->ImagePath();
    ios::Bundle::SetMainBundlePath(previous);
    std::filesystem::remove_all(bundle);
    EXPECT_EQ((bundle / "LaunchImage-800-667h@2x.png").string(), shown);
}

TEST_F(SplashWindowTest, ALandscapeStoryboardTurnsAFixedSplashToLandscapeRight)
{
    SplashLaunchInfo settings;
    settings.supportedInterfaceOrientations = {"UIInterfaceOrientationLandscapeRight",
                                               "UIInterfaceOrientationLandscapeLeft"};
    settings.launchStoryboardName = "LaunchScreen-iPhone";
    SetSplashLaunchInfo(settings);
    ShowSplashScreen(window.get());
    EXPECT_EQ(8u, SplashScreenController::Instance()->SupportedInterfaceOrientations());
    // The window turns the interface to the controller's one orientation; the splash fills it.
    EXPECT_EQ(ios::kInterfaceOrientationLandscapeRight, ios::Screen::Main()->InterfaceOrientation());
    EXPECT_NEAR(667.0, SplashScreen::Instance()->Bounds().width, 1e-9);
}

TEST_F(SplashWindowTest, APlusSizedPhoneIsOrientable)
{
    ios::Screen::Main()->Configure(ios::Size{414.0, 736.0}, 3.0);
    ShowSplashScreen(window.get());
    EXPECT_EQ(2u | 4u | 8u | 16u, SplashScreenController::Instance()->SupportedInterfaceOrientations());
}

TEST_F(SplashWindowTest, OneIndicatorAtMostAndNoneForANegativeStyle)
{
    ShowSplashScreen(window.get());
    ShowActivityIndicator(SplashScreen::Instance(), -1);
    EXPECT_EQ(nullptr, ActivityIndicator::Instance());
    ShowActivityIndicator(SplashScreen::Instance(), 2);
    ActivityIndicator* first = ActivityIndicator::Instance();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsAnimating());
    EXPECT_EQ(SplashScreen::Instance(), first->Superview());
    EXPECT_EQ(375.0 / 2.0 - 10.0, first->Frame().x);
    ShowActivityIndicator(SplashScreen::Instance(), 0);
    EXPECT_EQ(first, ActivityIndicator::Instance());
    EXPECT_EQ(2, first->Style());
    HideActivityIndicator();
    EXPECT_EQ(nullptr, ActivityIndicator::Instance());
}
} // namespace splashscreentests
