#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The splash screen shown from launch until the engine's first frame: the launch image that matches
// the device, screen size, scale and orientation, in a controller of its own that rotates (or stays
// fixed) as the launch screen did. Main thread only.

// What the bundle's information dictionary and the device tell the splash; the shell sets it at launch.
struct SplashLaunchInfo
{
    // "UISupportedInterfaceOrientations": "UIInterfaceOrientationPortrait" and the like.
    std::vector<std::string> supportedInterfaceOrientations{
        "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
        "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};
    // 0 phone, 1 pad.
    int userInterfaceIdiom = 0;
    // "UILaunchStoryboardName", empty when the bundle names none.
    std::string launchStoryboardName;
};
void SetSplashLaunchInfo(const SplashLaunchInfo& settings);

// The engine hears the splash's size in pixels and its orientation; without a handler the size goes
// nowhere. The player has no splash-size entry point yet; the shell input unit will fill it with it.
using SplashScreenSizeHandler = void (*)(unsigned width, unsigned height, ios::InterfaceOrientation orientation);
struct SplashScreenSizeHandlerSlot;
inline void SetSplashScreenSizeHandler(SplashScreenSizeHandler handler)
{
    ModuleServiceSlot<SplashScreenSizeHandlerSlot, SplashScreenSizeHandler>::Set(handler);
}
inline SplashScreenSizeHandler GetSplashScreenSizeHandler()
{
    return ModuleServiceSlot<SplashScreenSizeHandlerSlot, SplashScreenSizeHandler>::Get();
}

// The launch image file name (without ".png") the splash loads from the bundle when the asset
// catalogue has no image for the device.
struct LaunchImageQuery
{
    int idiom = 0;
    // The main screen's bounds in points, either way round, and its scale.
    double screenWidth = 0.0;
    double screenHeight = 0.0;
    double scale = 1.0;
    ios::InterfaceOrientation orientation = ios::kInterfaceOrientationPortrait;
    bool orientable = false;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeRight = true;
    bool landscapeLeft = true;
};
std::string LaunchImageFileName(const LaunchImageQuery& query);
// The asset-catalogue name tried first: "LaunchImage~iPad", "LaunchImage~568h" and the like.
std::string LaunchImageAssetName(int idiom, double screenWidth, double screenHeight);

// Shows the launch image it picked; "" when none was found.
class SplashImageView : public ios::View
{
public:
    std::string imagePath;
};

class SplashScreen : public ios::View
{
public:
    explicit SplashScreen(const ios::Rect& frame) : View(frame) {}

    static SplashScreen* Instance();

    // Tells the engine the size and picks the image for the orientation.
    void updateOrientation(ios::InterfaceOrientation orientation);
    void LayoutSubviews() override;
    void FreeSubviews();
    const std::string& ImagePath() const;

private:
    std::shared_ptr<SplashImageView> m_ImageView;
};

class SplashScreenController : public ios::ViewController
{
public:
    static SplashScreenController* Instance();

    void create(ios::Window& window);
    bool ShouldAutorotate() const override { return true; }
    // The orientations the launch screen supports, as narrowed by create.
    unsigned SupportedInterfaceOrientations() const override;
    void ViewWillTransitionToSize(ios::Size size, ios::TransitionCoordinator* coordinator) override;
};

void ShowSplashScreen(ios::Window* window);
void HideSplashScreen();
