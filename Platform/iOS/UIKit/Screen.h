#pragma once
#include <memory>
#include <vector>

#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/InterfaceOrientation.h"

namespace ios
{
// A display mode: its size in pixels.
struct ScreenMode
{
    Size size;
};

// Overscan compensation values of a screen; 2 is none.
enum ScreenOverscanCompensation
{
    kScreenOverscanCompensationScale = 0,
    kScreenOverscanCompensationInsetBounds = 1,
    kScreenOverscanCompensationNone = 2,
};

// A headless display: the main screen is a phone of 375×667 points at scale 2 unless a test or the
// shell configures another. Bounds follow the interface orientation (landscape swaps them); the
// native size is always portrait. Main thread only.
class Screen
{
public:
    Screen(Size portraitPoints, double scale);

    static const std::shared_ptr<Screen>& Main();
    // The main screen first, then connected external screens in connection order.
    static std::vector<std::shared_ptr<Screen>> Screens();

    // Connection of an external screen posts "UIScreenDidConnectNotification" (object: the screen);
    // disconnection posts "UIScreenDidDisconnectNotification" before the screen leaves the list.
    static void Connect(const std::shared_ptr<Screen>& screen);
    static void Disconnect(const std::shared_ptr<Screen>& screen);

    // Replaces the main screen's geometry (tests, shell options); modes follow.
    void Configure(Size portraitPoints, double scale);

    Rect Bounds() const;
    double Scale() const { return m_Scale; }
    // Older systems answer no native scale; DisplayScale falls back to Scale then.
    bool RespondsToNativeScale() const { return m_RespondsToNativeScale; }
    void SetRespondsToNativeScale(bool responds) { m_RespondsToNativeScale = responds; }
    double NativeScale() const { return m_NativeScale; }
    void SetNativeScale(double scale) { m_NativeScale = scale; }

    ScreenMode PreferredMode() const { return m_PreferredMode; }
    ScreenMode CurrentMode() const { return m_CurrentMode; }
    void SetCurrentMode(const ScreenMode& mode) { m_CurrentMode = mode; }

    ScreenOverscanCompensation OverscanCompensation() const { return m_OverscanCompensation; }
    void SetOverscanCompensation(ScreenOverscanCompensation value) { m_OverscanCompensation = value; }

    // Kept by the window that rotates the interface on this screen.
    ios::InterfaceOrientation InterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(ios::InterfaceOrientation orientation) { m_InterfaceOrientation = orientation; }

    static const char* const kDidConnectNotification;
    static const char* const kDidDisconnectNotification;

private:
    Size m_PortraitPoints;
    double m_Scale = 1.0;
    double m_NativeScale = 1.0;
    bool m_RespondsToNativeScale = true;
    ScreenMode m_PreferredMode;
    ScreenMode m_CurrentMode;
    ScreenOverscanCompensation m_OverscanCompensation = kScreenOverscanCompensationScale;
    ios::InterfaceOrientation m_InterfaceOrientation = kInterfaceOrientationPortrait;
};
} // namespace ios
