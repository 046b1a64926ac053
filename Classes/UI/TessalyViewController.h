#pragma once
#include "Platform/iOS/UIKit/ViewController.h"

// The controllers that host the game view. They report appearance and layout as view notifications
// and rotate the game view with the interface; the subclasses fix the orientations allowed.
// Main thread only.
class TessalyViewControllerBase : public ios::ViewController
{
public:
    bool ShouldAutorotate() const override { return true; }
    // "UIStatusBarHidden" of the bundle's information, true when absent; read once per process.
    bool prefersStatusBarHidden() const;
    // 1 (light content) for the black status-bar styles, else 0; read once per process.
    int preferredStatusBarStyle() const;

    void ViewDidLayoutSubviews() override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

    // The rotation handling of every game controller: the game view, the keyboard and the delegate
    // follow a rotation to an orientation this controller supports.
    void ViewWillTransitionToSize(ios::Size size, ios::TransitionCoordinator* coordinator) override;
};

// Rotates with the device within the orientations the engine allows; meant only for an engine that
// asked for automatic rotation.
class TessalyDefaultViewController : public TessalyViewControllerBase
{
public:
    unsigned SupportedInterfaceOrientations() const override;
};

class TessalyPortraitOnlyViewController : public TessalyViewControllerBase
{
public:
    unsigned SupportedInterfaceOrientations() const override { return ios::kInterfaceOrientationMaskPortrait; }
    void ViewWillAppear(bool animated) override;
};

class TessalyPortraitUpsideDownOnlyViewController : public TessalyViewControllerBase
{
public:
    unsigned SupportedInterfaceOrientations() const override
    {
        return ios::kInterfaceOrientationMaskPortraitUpsideDown;
    }
    void ViewWillAppear(bool animated) override;
};

class TessalyLandscapeLeftOnlyViewController : public TessalyViewControllerBase
{
public:
    unsigned SupportedInterfaceOrientations() const override { return ios::kInterfaceOrientationMaskLandscapeLeft; }
    void ViewWillAppear(bool animated) override;
};

class TessalyLandscapeRightOnlyViewController : public TessalyViewControllerBase
{
public:
    unsigned SupportedInterfaceOrientations() const override { return ios::kInterfaceOrientationMaskLandscapeRight; }
    void ViewWillAppear(bool animated) override;
};

// The view notifications, in the order listeners are matched to them.
extern const char* const kTessalyViewWillLayoutSubviews;
extern const char* const kTessalyViewDidLayoutSubviews;
extern const char* const kTessalyViewWillDisappear;
extern const char* const kTessalyViewDidDisappear;
extern const char* const kTessalyViewWillAppear;
extern const char* const kTessalyViewDidAppear;
extern const char* const kTessalyInterfaceWillChangeOrientation;
extern const char* const kTessalyInterfaceDidChangeOrientation;

// An object that hears some of the view notifications (the video player): each method it answers
// true for in RespondsTo is observed.
class ViewControllerListener
{
public:
    enum Event
    {
        kViewWillLayoutSubviews,
        kViewDidLayoutSubviews,
        kViewWillDisappear,
        kViewDidDisappear,
        kViewWillAppear,
        kViewDidAppear,
        kInterfaceWillChangeOrientation,
        kInterfaceDidChangeOrientation,
        kEventCount,
    };

    virtual ~ViewControllerListener() = default;
    virtual bool RespondsTo(Event event) const = 0;
    virtual void OnViewNotification(Event event) = 0;
};

void RegisterViewControllerListener(ViewControllerListener& listener);
void UnregisterViewControllerListener(ViewControllerListener& listener);

// Lets the interface rotate to the device's orientation if the root controller allows it; the screen
// manager calls it whenever its allowed orientations change.
void AttemptRotationToDeviceOrientation();
