#include <gtest/gtest.h>

#include <numbers>

#include "Classes/UI/BundleInfo.h"
#include "Classes/UI/TessalyViewController.h"
#include "Classes/UI/tests/MetalStackSupport.h"
#include "Platform/iOS/UIKit/DeviceOrientation.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"

using namespace metalstacktest;

namespace
{
class TessalyViewControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureMetalStack();
        Host().Clear();
        ResetScreenState();
        for (ScreenOrientation orientation : {kPortrait, kPortraitUpsideDown, kLandscapeLeft, kLandscapeRight})
            GetScreenManager().SetIsOrientationEnabled(orientation, true);
        window = std::make_shared<ios::Window>(ios::Screen::Main()->Bounds());
        window->MakeKeyAndVisible();
    }
    void TearDown() override
    {
        ios::SetDeviceOrientation(ios::kDeviceOrientationPortrait);
        window->SetRootViewController(nullptr);
        ios::Screen::Main()->SetInterfaceOrientation(ios::kInterfaceOrientationPortrait);
        ResetScreenState();
    }

    std::shared_ptr<ios::Window> window;
};

class Listener : public ViewControllerListener
{
public:
    bool RespondsTo(Event event) const override { return event == kViewWillAppear || event == kViewDidDisappear; }
    void OnViewNotification(Event event) override { heard.push_back(event); }
    std::vector<Event> heard;
};
} // namespace

TEST_F(TessalyViewControllerTest, TurningTheDeviceRotatesAnAutorotatingControllerWithinTheAllowedOrientations)
{
    GetScreenManager().RequestOrientation(kAutoRotation);
    GetScreenManager().SetIsOrientationEnabled(kLandscapeRight, false);
    auto controller = std::make_shared<TessalyDefaultViewController>();
    window->SetRootViewController(controller);
    EXPECT_EQ(controller->SupportedInterfaceOrientations(), 2u | 4u | 8u);

    ios::SetDeviceOrientation(ios::kDeviceOrientationLandscapeLeft);
    EXPECT_EQ(Host().willChange, (std::vector{ios::kInterfaceOrientationLandscapeRight}));
    EXPECT_EQ(Host().didChange, (std::vector{ios::kInterfaceOrientationPortrait}));
    EXPECT_EQ(controller->InterfaceOrientation(), ios::kInterfaceOrientationLandscapeRight);
    EXPECT_EQ(controller->GetView()->Bounds().width, 60.0);
    EXPECT_EQ(controller->GetView()->Bounds().height, 40.0);
    EXPECT_TRUE(ios::View::AreAnimationsEnabled());

    // The engine's landscape right is not allowed: turning the device there leaves the interface alone.
    ios::SetDeviceOrientation(ios::kDeviceOrientationLandscapeRight);
    EXPECT_EQ(Host().willChange.size(), 1u);
    EXPECT_EQ(controller->InterfaceOrientation(), ios::kInterfaceOrientationLandscapeRight);
    // Face up keeps the interface as it is.
    ios::SetDeviceOrientation(ios::kDeviceOrientationFaceUp);
    EXPECT_EQ(Host().willChange.size(), 1u);
}

TEST_F(TessalyViewControllerTest, ATransitionToAnUnsupportedOrientationOnlyRunsTheSystemsOwn)
{
    auto controller = std::make_shared<TessalyPortraitOnlyViewController>();
    window->SetRootViewController(controller);
    ios::TransitionCoordinator coordinator(ios::AffineTransform::Rotation(std::numbers::pi / 2.0));
    controller->ViewWillTransitionToSize({60.0, 40.0}, &coordinator);
    coordinator.RunCompletions();
    EXPECT_TRUE(Host().willChange.empty());
    EXPECT_TRUE(Host().didChange.empty());
}

TEST_F(TessalyViewControllerTest, FixedControllersSetTheAppOrientationAsTheyAppear)
{
    const struct
    {
        std::shared_ptr<ios::ViewController> controller;
        unsigned mask;
        ios::InterfaceOrientation orientation;
    } cases[] = {
        {std::make_shared<TessalyPortraitOnlyViewController>(), 2u, ios::kInterfaceOrientationPortrait},
        {std::make_shared<TessalyPortraitUpsideDownOnlyViewController>(), 4u,
         ios::kInterfaceOrientationPortraitUpsideDown},
        {std::make_shared<TessalyLandscapeRightOnlyViewController>(), 8u, ios::kInterfaceOrientationLandscapeRight},
        {std::make_shared<TessalyLandscapeLeftOnlyViewController>(), 16u, ios::kInterfaceOrientationLandscapeLeft},
    };
    for (const auto& c : cases)
    {
        Host().Clear();
        window->SetRootViewController(c.controller);
        EXPECT_EQ(c.controller->SupportedInterfaceOrientations(), c.mask);
        EXPECT_EQ(Host().appOrientations, (std::vector{c.orientation}));
        // The window takes the controller's orientation.
        EXPECT_EQ(c.controller->InterfaceOrientation(), c.orientation);
    }
}

TEST_F(TessalyViewControllerTest, ListenersHearTheNotificationsTheyAnswer)
{
    Listener listener;
    RegisterViewControllerListener(listener);
    auto first = std::make_shared<TessalyPortraitOnlyViewController>();
    auto second = std::make_shared<TessalyPortraitOnlyViewController>();
    window->SetRootViewController(first);
    window->SetRootViewController(second);
    UnregisterViewControllerListener(listener);
    window->SetRootViewController(first);
    EXPECT_EQ(listener.heard, (std::vector<ViewControllerListener::Event>{ViewControllerListener::kViewWillAppear,
                                                                          ViewControllerListener::kViewDidDisappear,
                                                                          ViewControllerListener::kViewWillAppear}));
}

TEST_F(TessalyViewControllerTest, StatusBarAnswersComeFromTheBundleInformationOnce)
{
    SetBundleInfoLookup(
        [](const char* key, std::string* value)
        {
            if (std::string(key) != "UIStatusBarStyle")
                return false;
            *value = "UIStatusBarStyleBlackOpaque";
            return true;
        });
    TessalyPortraitOnlyViewController controller;
    EXPECT_TRUE(controller.prefersStatusBarHidden()); // absent key
    EXPECT_EQ(controller.preferredStatusBarStyle(), 1);
    SetBundleInfoLookup(nullptr);
    EXPECT_EQ(controller.preferredStatusBarStyle(), 1);
}

TEST(BundleInfoTest, TruthOfTextsAsThePlatformReadsThem)
{
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {{"YES", true},    {"true", true}, {"  1", true}, {"-007", true}, {"NO", false},
                 {"false", false}, {"0", false},   {"", false},   {"00", false}};
    for (const auto& c : cases)
        EXPECT_EQ(BundleInfoBoolValue(c.text), c.value) << "'" << c.text << "'";
}
