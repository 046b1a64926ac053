#include "Platform/iOS/UIKit/Window.h"

#include <algorithm>
#include <numbers>

#include "Platform/iOS/UIKit/DeviceOrientation.h"

namespace ios
{
namespace
{
Window* g_KeyWindow = nullptr;

// The interface's rotation from portrait for each orientation; the transform between two
// orientations is the difference.
double OrientationAngle(InterfaceOrientation orientation)
{
    switch (orientation)
    {
    case kInterfaceOrientationPortraitUpsideDown:
        return std::numbers::pi;
    case kInterfaceOrientationLandscapeRight:
        return std::numbers::pi / 2.0;
    case kInterfaceOrientationLandscapeLeft:
        return -std::numbers::pi / 2.0;
    default:
        return 0.0;
    }
}

InterfaceOrientation FirstSupportedOrientation(unsigned mask, InterfaceOrientation preferred)
{
    if (preferred != kInterfaceOrientationUnknown && (mask & InterfaceOrientationBit(preferred)))
        return preferred;
    for (InterfaceOrientation orientation :
         {kInterfaceOrientationPortrait, kInterfaceOrientationLandscapeRight, kInterfaceOrientationLandscapeLeft,
          kInterfaceOrientationPortraitUpsideDown})
    {
        if (mask & InterfaceOrientationBit(orientation))
            return orientation;
    }
    return kInterfaceOrientationPortrait;
}
} // namespace

Window::Window(const Rect& frame) : View(frame), m_Screen(Screen::Main())
{
    SetHidden(true);
}

Window::~Window()
{
    if (g_KeyWindow == this)
        g_KeyWindow = nullptr;
}

void Window::SetRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_RootViewController)
        return;
    const bool visible = !IsHidden();
    std::shared_ptr<ViewController> old = std::move(m_RootViewController);
    if (old && visible)
        old->ViewWillDisappear(false);
    if (old && old->IsViewLoaded() && old->GetView()->Superview() == this)
        old->GetView()->RemoveFromSuperview();
    if (old && visible)
        old->ViewDidDisappear(false);

    m_RootViewController = std::move(controller);
    if (!m_RootViewController)
        return;
    // The interface keeps its orientation when the new controller allows it, else takes the device's
    // or the controller's first.
    const InterfaceOrientation current = m_Screen ? m_Screen->InterfaceOrientation() : kInterfaceOrientationPortrait;
    const unsigned mask = m_RootViewController->SupportedInterfaceOrientations();
    const InterfaceOrientation chosen =
        (mask & InterfaceOrientationBit(current))
            ? current
            : FirstSupportedOrientation(mask, InterfaceOrientationForDevice(CurrentDeviceOrientation()));
    if (visible)
        m_RootViewController->ViewWillAppear(false);
    ApplyInterfaceOrientation(chosen);
    if (visible)
        m_RootViewController->ViewDidAppear(false);
}

void Window::ApplyInterfaceOrientation(InterfaceOrientation orientation)
{
    if (m_Screen)
    {
        m_Screen->SetInterfaceOrientation(orientation);
        SetFrame(m_Screen->Bounds());
    }
    if (!m_RootViewController)
        return;
    const std::shared_ptr<View>& rootView = m_RootViewController->GetView();
    if (rootView->Superview() != this)
        AddSubview(rootView);
    rootView->SetFrame(Bounds());
}

void Window::MakeKeyAndVisible()
{
    const bool wasHidden = IsHidden();
    g_KeyWindow = this;
    SetHidden(false);
    if (wasHidden && m_RootViewController)
    {
        m_RootViewController->ViewWillAppear(false);
        ApplyInterfaceOrientation(m_Screen ? m_Screen->InterfaceOrientation() : kInterfaceOrientationPortrait);
        m_RootViewController->ViewDidAppear(false);
    }
}

bool Window::IsKeyWindow() const
{
    return g_KeyWindow == this;
}

Window* Window::KeyWindow()
{
    return g_KeyWindow;
}

void Window::RotateInterface(InterfaceOrientation orientation)
{
    const InterfaceOrientation from = m_Screen ? m_Screen->InterfaceOrientation() : kInterfaceOrientationPortrait;
    if (orientation < kInterfaceOrientationPortrait || orientation > kInterfaceOrientationLandscapeLeft ||
        orientation == from || !m_RootViewController)
        return;
    Size size{Bounds().width, Bounds().height};
    if (IsLandscape(orientation) != IsLandscape(from))
        std::swap(size.width, size.height);

    TransitionCoordinator coordinator(
        AffineTransform::Rotation(OrientationAngle(orientation) - OrientationAngle(from)));
    // The controller may keep a reference to itself alive through the transition.
    std::shared_ptr<ViewController> root = m_RootViewController;
    root->ViewWillTransitionToSize(size, &coordinator);
    ApplyInterfaceOrientation(orientation);
    coordinator.RunAnimations();
    LayoutIfNeeded();
    coordinator.RunCompletions();
}
} // namespace ios
