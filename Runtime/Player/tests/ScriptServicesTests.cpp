#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/String.h"
#include "Platform/iOS/Application.h"
#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Bindings/ScreenBindings.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Player/Glue/PlatformGlue.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Testing/LoggedLineCheck.h"

// What scripts ask of the player itself: its screen, device and system opener, through the internal
// calls over the started engine.
TEST(ScriptServices, TheScreenIsTheDevicesAtSixtyHertzAndItsCursorNeverLocks)
{
    TessalyEngine::Resolution resolution;
    ScreenGetCurrentResolution(&resolution);
    EXPECT_EQ(resolution.m_RefreshRate, 60);
    EXPECT_EQ(resolution.m_Width, ScreenGetWidth());
    EXPECT_EQ(resolution.m_Height, ScreenGetHeight());
    EXPECT_TRUE(ScreenGetFullScreen());
    CursorSetLockState(1);
    EXPECT_EQ(CursorGetLockState(), 0);
}

TEST(ScriptServices, TheDeviceAndSystemFactsComeFromThePlatform)
{
    EXPECT_EQ(SystemInfoOperatingSystem()->ToUTF8(), std::string(GetSystemName()) + " " + GetSystemVersion());
    EXPECT_EQ(SystemInfoDeviceModel()->ToUTF8(), GetDeviceModel());
    EXPECT_EQ(ApplicationGetSystemLanguage(), GetSystemLanguage());
    EXPECT_EQ(ApplicationGetPlatform(), 8);

    const int before = GetTargetFrameRate();
    ApplicationSetTargetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    ApplicationSetTargetFrameRate(before);
}

TEST(ScriptServices, OnlyWebAndMailAddressesReachTheSystemsOpener)
{
    ApplicationOpenURL(pravix::String::FromUTF8("https://example.org/help"));
    EXPECT_EQ(ios::Application::Shared().LastOpenedURL(), "https://example.org/help");
    ExpectLoggedLine("Application.OpenURL opens only http, https and mailto addresses; \"file:///etc/passwd\" was not "
                     "opened.");
    ApplicationOpenURL(pravix::String::FromUTF8("file:///etc/passwd"));
    EXPECT_EQ(ios::Application::Shared().LastOpenedURL(), "https://example.org/help");
}
