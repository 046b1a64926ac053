#include "Classes/UI/TessalyViewController.h"

#include <map>
#include <string>
#include <vector>

#include "Classes/Input/KeyboardDelegate.h"
#include "Classes/Input/OrientationSupport.h"
#include "Classes/UI/BundleInfo.h"
#include "Classes/UI/GameViewHost.h"
#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/UIKit/View.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Player/Glue/ShellSettings.h"

const char* const kTessalyViewWillLayoutSubviews = "kTessalyViewWillLayoutSubviews";
const char* const kTessalyViewDidLayoutSubviews = "kTessalyViewDidLayoutSubviews";
const char* const kTessalyViewWillDisappear = "kTessalyViewWillDisappear";
const char* const kTessalyViewDidDisappear = "kTessalyViewDidDisappear";
const char* const kTessalyViewWillAppear = "kTessalyViewWillAppear";
const char* const kTessalyViewDidAppear = "kTessalyViewDidAppear";
const char* const kTessalyInterfaceWillChangeOrientation = "kTessalyInterfaceWillChangeOrientation";
const char* const kTessalyInterfaceDidChangeOrientation = "kTessalyInterfaceDidChangeOrientation";

namespace
{
const char* const kViewNotifications[ViewControllerListener::kEventCount] = {
    kTessalyViewWillLayoutSubviews,
    kTessalyViewDidLayoutSubviews,
    kTessalyViewWillDisappear,
    kTessalyViewDidDisappear,
    kTessalyViewWillAppear,
    kTessalyViewDidAppear,
    kTessalyInterfaceWillChangeOrientation,
    kTessalyInterfaceDidChangeOrientation,
};

std::map<ViewControllerListener*, std::vector<int>>& ListenerTokens()
{
    static std::map<ViewControllerListener*, std::vector<int>> tokens;
    return tokens;
}

// View notifications carry the application's root view controller.
void PostControllerNotification(const char* name)
{
    GameViewHost* host = GetGameViewHost();
    ios::NotificationCenter::Default().Post({name, host ? host->RootViewController() : nullptr, {}});
}

// Each answer is read once per process, as the information never changes while running.
struct StatusBarAnswers
{
    bool hiddenRead = false;
    bool hidden = true;
    bool styleRead = false;
    int style = 0;
};

StatusBarAnswers& StatusBar()
{
    static StatusBarAnswers answers;
    return answers;
}

void OrientationUpdate(ios::InterfaceOrientation orientation)
{
    if (GameViewHost* host = GetGameViewHost())
        host->UpdateAppOrientation(orientation);
}
} // namespace

bool TessalyViewControllerBase::prefersStatusBarHidden() const
{
    StatusBarAnswers& answers = StatusBar();
    if (!answers.hiddenRead)
    {
        std::string value;
        answers.hidden = !BundleInfoValue("UIStatusBarHidden", &value) || BundleInfoBoolValue(value);
        answers.hiddenRead = true;
    }
    return answers.hidden;
}

int TessalyViewControllerBase::preferredStatusBarStyle() const
{
    StatusBarAnswers& answers = StatusBar();
    if (!answers.styleRead)
    {
        std::string value;
        const bool found = BundleInfoValue("UIStatusBarStyle", &value);
        answers.style =
            found && (value == "UIStatusBarStyleBlackOpaque" || value == "UIStatusBarStyleBlackTranslucent");
        answers.styleRead = true;
    }
    return answers.style;
}

void TessalyViewControllerBase::ViewDidLayoutSubviews()
{
    ios::ViewController::ViewDidLayoutSubviews();
    PostControllerNotification(kTessalyViewDidLayoutSubviews);
}

void TessalyViewControllerBase::ViewWillAppear(bool animated)
{
    ios::ViewController::ViewWillAppear(animated);
    PostControllerNotification(kTessalyViewWillAppear);
}

void TessalyViewControllerBase::ViewDidAppear(bool animated)
{
    ios::ViewController::ViewDidAppear(animated);
    PostControllerNotification(kTessalyViewDidAppear);
}

void TessalyViewControllerBase::ViewWillDisappear(bool animated)
{
    ios::ViewController::ViewWillDisappear(animated);
    PostControllerNotification(kTessalyViewWillDisappear);
}

void TessalyViewControllerBase::ViewDidDisappear(bool animated)
{
    ios::ViewController::ViewDidDisappear(animated);
    PostControllerNotification(kTessalyViewDidDisappear);
}

void TessalyViewControllerBase::ViewWillTransitionToSize(ios::Size size, ios::TransitionCoordinator* coordinator)
{
    const ios::InterfaceOrientation from = InterfaceOrientation();
    const ios::AffineTransform transform = coordinator ? coordinator->TargetTransform() : ios::AffineTransform::Zero();
    const ios::InterfaceOrientation to = OrientationAfterTransform(from, transform);
    if (SupportedInterfaceOrientations() & ios::InterfaceOrientationBit(to))
    {
        ios::View::SetAnimationsEnabled(EngineUseOSAutorotation());
        KeyboardDelegate::StartReorientation();
        if (GameViewHost* host = GetGameViewHost())
            host->InterfaceWillChangeOrientationTo(to);
        auto completion = [this, from]
        {
            if (IsViewLoaded())
                GetView()->SetNeedsLayout();
            if (GameViewHost* host = GetGameViewHost())
                host->InterfaceDidChangeOrientationFrom(from);
            KeyboardDelegate::FinishReorientation();
            ios::View::SetAnimationsEnabled(true);
        };
        // Without a coordinator the transition has no end to wait for.
        if (coordinator)
            coordinator->AnimateAlongsideTransition(nullptr, completion);
        else
            completion();
    }
    ios::ViewController::ViewWillTransitionToSize(size, coordinator);
}

unsigned TessalyDefaultViewController::SupportedInterfaceOrientations() const
{
    if (!EngineIsAutoRotationRequested())
        ReportMessage("TessalyDefaultViewController should be used only if tessaly is set to autorotate", 0, __FILE__,
                      __LINE__, kLogAssert, 0);
    unsigned mask = 0;
    for (ios::InterfaceOrientation orientation :
         {ios::kInterfaceOrientationPortrait, ios::kInterfaceOrientationPortraitUpsideDown,
          ios::kInterfaceOrientationLandscapeRight, ios::kInterfaceOrientationLandscapeLeft})
    {
        if (EngineIsOrientationAllowed(ScreenOrientationOf(orientation)))
            mask |= ios::InterfaceOrientationBit(orientation);
    }
    return mask;
}

void TessalyPortraitOnlyViewController::ViewWillAppear(bool animated)
{
    OrientationUpdate(ios::kInterfaceOrientationPortrait);
    TessalyViewControllerBase::ViewWillAppear(animated);
}

void TessalyPortraitUpsideDownOnlyViewController::ViewWillAppear(bool animated)
{
    OrientationUpdate(ios::kInterfaceOrientationPortraitUpsideDown);
    TessalyViewControllerBase::ViewWillAppear(animated);
}

void TessalyLandscapeLeftOnlyViewController::ViewWillAppear(bool animated)
{
    OrientationUpdate(ios::kInterfaceOrientationLandscapeLeft);
    TessalyViewControllerBase::ViewWillAppear(animated);
}

void TessalyLandscapeRightOnlyViewController::ViewWillAppear(bool animated)
{
    OrientationUpdate(ios::kInterfaceOrientationLandscapeRight);
    TessalyViewControllerBase::ViewWillAppear(animated);
}

void RegisterViewControllerListener(ViewControllerListener& listener)
{
    std::vector<int>& tokens = ListenerTokens()[&listener];
    for (int event = 0; event < ViewControllerListener::kEventCount; ++event)
    {
        const auto which = static_cast<ViewControllerListener::Event>(event);
        if (!listener.RespondsTo(which))
            continue;
        ViewControllerListener* target = &listener;
        tokens.push_back(ios::NotificationCenter::Default().AddObserver(kViewNotifications[event],
                                                                        [target, which](const ios::Notification&)
                                                                        { target->OnViewNotification(which); }));
    }
}

void UnregisterViewControllerListener(ViewControllerListener& listener)
{
    auto it = ListenerTokens().find(&listener);
    if (it == ListenerTokens().end())
        return;
    for (int token : it->second)
        ios::NotificationCenter::Default().RemoveObserver(token);
    ListenerTokens().erase(it);
}

void AttemptRotationToDeviceOrientation()
{
    ios::ViewController::AttemptRotationToDeviceOrientation();
}
