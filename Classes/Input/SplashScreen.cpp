#include "Classes/Input/SplashScreen.h"

#include <algorithm>
#include <filesystem>

#include "Classes/Input/OrientationSupport.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/UIKit/Screen.h"

namespace splashscreen
{
SplashLaunchInfo s_Settings;
std::shared_ptr<SplashScreen> s_Splash;
std::shared_ptr<SplashScreenController> s_Controller;

struct SplashState
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool isOrientable = false;
    bool useLaunchStoryboard = false;
    bool rotateToLandscape = false;
};
SplashState s_State;

bool Supports(const char* orientation)
{
    const std::vector<std::string>& list = s_Settings.supportedInterfaceOrientations;
    return std::find(list.begin(), list.end(), orientation) != list.end();
}

bool ScreenHasSide(double side)
{
    const ios::Rect bounds = ios::Screen::Main()->Bounds();
    return bounds.width == side || bounds.height == side;
}

// The bundle's image of that name, or "" when it has none.
std::string BundleImagePath(const std::string& name)
{
    const std::string bundle = ios::Bundle::MainBundlePath();
    if (bundle.empty())
        return std::string();
    const std::filesystem::path path = std::filesystem::path(bundle) / (name + ".png");
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

ios::InterfaceOrientation FixedOrientation()
{
    return s_State.rotateToLandscape ? ios::kInterfaceOrientationLandscapeRight : ios::kInterfaceOrientationPortrait;
}
} // namespace splashscreen

void SetSplashLaunchInfo(const SplashLaunchInfo& settings)
{
    splashscreen::s_Settings = settings;
}

std::string LaunchImageAssetName(int idiom, double screenWidth, double screenHeight)
{
    if (idiom == 1)
        return "LaunchImage~iPad";
    if (idiom == 0)
    {
        for (const char* side : {"568", "667", "736"})
        {
            const double points = std::stod(side);
            if (screenWidth == points || screenHeight == points)
                return std::string("LaunchImage~") + side + "h";
        }
    }
    return "LaunchImage";
}

std::string LaunchImageFileName(const LaunchImageQuery& query)
{
    const bool anyPortrait = query.portrait || query.portraitUpsideDown;
    const bool anyLandscape = query.landscapeRight || query.landscapeLeft;
    std::string orientation;
    if (query.orientable)
    {
        const bool portraitQuery = query.orientation == ios::kInterfaceOrientationPortrait ||
                                   query.orientation == ios::kInterfaceOrientationPortraitUpsideDown;
        if (portraitQuery && anyPortrait)
            orientation = "-Portrait";
        else if (ios::IsLandscape(query.orientation) && anyLandscape)
            orientation = "-Landscape";
        else
            orientation = anyPortrait ? "-Portrait" : "-Landscape";
    }
    if (query.idiom == 1)
    {
        const std::string scale = std::min(query.scale, 2.0) <= 1.0 ? "" : "@2x";
        return "LaunchImage-700" + orientation + scale + "~ipad";
    }
    const double scaleValue = std::min(query.scale, 3.0);
    std::string scale = scaleValue <= 1.0 ? "" : scaleValue <= 2.0 ? "@2x" : "@3x";
    std::string system = "-700";
    std::string size;
    const auto hasSide = [&](double side) { return query.screenWidth == side || query.screenHeight == side; };
    if (hasSide(568.0))
        size = "-568h";
    else if (hasSide(667.0))
    {
        size = "-667h";
        system = "-800";
        if (scaleValue > 2.0)
            scale = "@2x";
    }
    else if (hasSide(736.0))
    {
        size = "-736h";
        system = "-800";
    }
    return "LaunchImage" + system + orientation + size + scale;
}

SplashScreen* SplashScreen::Instance()
{
    return splashscreen::s_Splash.get();
}

void SplashScreen::updateOrientation(ios::InterfaceOrientation orientation)
{
    using namespace splashscreen;
    const std::shared_ptr<ios::Screen>& screen = ios::Screen::Main();
    if (GetSplashScreenSizeHandler() != nullptr)
        GetSplashScreenSizeHandler()(static_cast<unsigned>(Bounds().width * screen->Scale()),
                                     static_cast<unsigned>(Bounds().height * screen->Scale()), orientation);
    // This platform loads no nibs: a launch storyboard shows as its launch images.
    const ios::Rect bounds = screen->Bounds();
    std::string path =
        BundleImagePath(LaunchImageAssetName(s_Settings.userInterfaceIdiom, bounds.width, bounds.height));
    if (path.empty())
    {
        LaunchImageQuery query;
        query.idiom = s_Settings.userInterfaceIdiom;
        query.screenWidth = bounds.width;
        query.screenHeight = bounds.height;
        query.scale = screen->Scale();
        query.orientation = orientation;
        query.orientable = s_State.isOrientable;
        query.portrait = s_State.portrait;
        query.portraitUpsideDown = s_State.portraitUpsideDown;
        query.landscapeRight = s_State.landscapeRight;
        query.landscapeLeft = s_State.landscapeLeft;
        path = BundleImagePath(LaunchImageFileName(query));
    }
    if (!m_ImageView)
    {
        m_ImageView = std::make_shared<SplashImageView>();
        AddSubview(m_ImageView);
    }
    m_ImageView->imagePath = path;
}

void SplashScreen::LayoutSubviews()
{
    if (m_ImageView)
        m_ImageView->SetFrame(Bounds());
}

void SplashScreen::FreeSubviews()
{
    if (m_ImageView)
        m_ImageView->RemoveFromSuperview();
    m_ImageView.reset();
}

const std::string& SplashScreen::ImagePath() const
{
    static const std::string kNone;
    return m_ImageView ? m_ImageView->imagePath : kNone;
}

SplashScreenController* SplashScreenController::Instance()
{
    return splashscreen::s_Controller.get();
}

void SplashScreenController::create(ios::Window& window)
{
    using namespace splashscreen;
    SplashState& state = s_State;
    state.portrait = Supports("UIInterfaceOrientationPortrait");
    state.portraitUpsideDown = Supports("UIInterfaceOrientationPortraitUpsideDown");
    state.landscapeRight = Supports("UIInterfaceOrientationLandscapeRight");
    state.landscapeLeft = Supports("UIInterfaceOrientationLandscapeLeft");
    const int idiom = s_Settings.userInterfaceIdiom;
    state.isOrientable = idiom != 0 || ScreenHasSide(736.0);
    state.useLaunchStoryboard =
        s_Settings.launchStoryboardName == (idiom == 0 ? "LaunchScreen-iPhone" : "LaunchScreen-iPad");
    state.rotateToLandscape = state.useLaunchStoryboard && !state.portrait && !state.portraitUpsideDown;

    const std::shared_ptr<ios::Screen>& screen = ios::Screen::Main();
    s_Splash = std::make_shared<SplashScreen>(screen->Bounds());
    s_Splash->SetContentScaleFactor(screen->Scale());
    if (state.isOrientable)
    {
        s_Splash->SetAutoresizingMask(ios::kViewAutoresizingFlexibleWidth | ios::kViewAutoresizingFlexibleHeight);
        s_Splash->SetAutoresizesSubviews(true);
    }
    else
    {
        // A fixed splash keeps one orientation: portrait, or landscape right for a landscape storyboard.
        if (state.portrait || state.portraitUpsideDown)
            state.landscapeRight = state.landscapeLeft = false;
        if (state.landscapeRight && state.useLaunchStoryboard)
            state.landscapeLeft = false;
    }
    SetView(s_Splash);
    SetWantsFullScreenLayout(true);
    window.AddSubview(s_Splash);
    if (s_Controller.get() == this)
        window.SetRootViewController(s_Controller);
    window.BringSubviewToFront(s_Splash.get());
    const ios::InterfaceOrientation orientation = ControllerInterfaceOrientation(*this);
    s_Splash->updateOrientation(orientation);
    OrientView(*this, *s_Splash, state.isOrientable ? orientation : FixedOrientation());
}

unsigned SplashScreenController::SupportedInterfaceOrientations() const
{
    const splashscreen::SplashState& state = splashscreen::s_State;
    return (state.portrait ? ios::kInterfaceOrientationMaskPortrait : 0u) |
           (state.portraitUpsideDown ? ios::kInterfaceOrientationMaskPortraitUpsideDown : 0u) |
           (state.landscapeRight ? ios::kInterfaceOrientationMaskLandscapeRight : 0u) |
           (state.landscapeLeft ? ios::kInterfaceOrientationMaskLandscapeLeft : 0u);
}

void SplashScreenController::ViewWillTransitionToSize(ios::Size size, ios::TransitionCoordinator* coordinator)
{
    using namespace splashscreen;
    const ios::AffineTransform target = coordinator ? coordinator->TargetTransform() : ios::AffineTransform::Zero();
    const ios::InterfaceOrientation to = OrientationAfterTransform(ControllerInterfaceOrientation(*this), target);
    if (s_State.isOrientable && s_Splash)
        s_Splash->updateOrientation(to);
    if (coordinator)
        coordinator->AnimateAlongsideTransition(nullptr,
                                                [this]
                                                {
                                                    if (!s_State.isOrientable && s_Splash)
                                                        OrientView(*this, *s_Splash, FixedOrientation());
                                                });
    ios::ViewController::ViewWillTransitionToSize(size, coordinator);
}

void ShowSplashScreen(ios::Window* window)
{
    splashscreen::s_Controller = std::make_shared<SplashScreenController>();
    if (window != nullptr)
        splashscreen::s_Controller->create(*window);
}

void HideSplashScreen()
{
    using namespace splashscreen;
    if (s_Splash)
    {
        s_Splash->RemoveFromSuperview();
        s_Splash->FreeSubviews();
    }
    s_Splash.reset();
    s_Controller.reset();
}
