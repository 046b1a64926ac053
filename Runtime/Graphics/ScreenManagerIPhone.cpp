#include "Runtime/Graphics/ScreenManagerIPhone.h"

#include <utility>

#include "Platform/iOS/UIKit/IdleTimer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Graphics/CameraAspectService.h"

namespace screenmanageriphonedetail
{
struct ScreenState
{
    int systemWidth = 0;
    int systemHeight = 0;
    int width = 0;
    int height = 0;
    ScreenOrientation orientation = kScreenOrientationUnknown;
    int requestedWidth = -1;
    int requestedHeight = -1;
    ScreenOrientation requestedOrientation = kScreenOrientationUnknown;
    bool requestPending = false;
    bool autoRotationRequested = false;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

// A requested resolution always takes the shape of the orientation it will be shown in.
void MatchRequestedResolutionToOrientation(ScreenOrientation orientation)
{
    ScreenState& s = State();
    if (s.requestedWidth <= 0 || s.requestedHeight <= 0)
        return;
    const bool portrait = orientation == kPortrait || orientation == kPortraitUpsideDown;
    const bool landscape = orientation == kLandscapeLeft || orientation == kLandscapeRight;
    if ((portrait && s.requestedHeight < s.requestedWidth) || (landscape && s.requestedWidth < s.requestedHeight))
        std::swap(s.requestedWidth, s.requestedHeight);
}
} // namespace screenmanageriphonedetail

void ScreenManagerIPhone::RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate)
{
    ScreenManager::RequestResolution(width, height, fullscreen, preferredRefreshRate);
    screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    s.requestedWidth = width;
    s.requestedHeight = height;
    const ScreenOrientation shownIn = s.requestPending ? s.requestedOrientation : s.orientation;
    screenmanageriphonedetail::MatchRequestedResolutionToOrientation(shownIn);
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return {screenmanageriphonedetail::State().width, screenmanageriphonedetail::State().height, 60};
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return ios::IsIdleTimerDisabled() ? -1 : 15;
}

void ScreenManagerIPhone::SetSleepTimeout(int seconds)
{
    ios::SetIdleTimerDisabled(seconds == -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return screenmanageriphonedetail::State().width;
}

int ScreenManagerIPhone::GetHeight() const
{
    return screenmanageriphonedetail::State().height;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScreenDPI();
}

void ScreenManagerIPhone::RequestOrientation(ScreenOrientation orientation)
{
    ScreenManager::RequestOrientation(orientation);
    screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    s.requestedOrientation = orientation;
    s.autoRotationRequested = orientation == kAutoRotation;
    s.requestPending = true;
    screenmanageriphonedetail::MatchRequestedResolutionToOrientation(orientation);
}

ScreenOrientation ScreenManagerIPhone::GetScreenOrientation() const
{
    return screenmanageriphonedetail::State().orientation;
}

void ScreenManagerIPhone::SetScreenOrientation(ScreenOrientation /*orientation*/)
{
    PrintToConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

ScreenManager* CreateScreenManagerIPhone()
{
    return new ScreenManagerIPhone();
}

ScreenOrientation UpdateScreenSizeAndOrientation(int width, int height, ScreenOrientation orientation)
{
    screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    s.systemWidth = width;
    s.systemHeight = height;
    s.orientation = orientation;
    if (orientation == kScreenOrientationUnknown)
        return kScreenOrientationUnknown;
    if (height < width && (orientation == kPortrait || orientation == kPortraitUpsideDown))
        s.orientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (width < height && (orientation == kLandscapeLeft || orientation == kLandscapeRight))
        s.orientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    screenmanageriphonedetail::MatchRequestedResolutionToOrientation(s.orientation);
    if (s.requestedOrientation != kAutoRotation)
        s.requestedOrientation = s.orientation;
    s.width = s.requestedWidth > 0 ? s.requestedWidth : width;
    s.height = s.requestedHeight > 0 ? s.requestedHeight : height;
    return s.orientation;
}

ScreenOrientation GetRequestedOrientation()
{
    const screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    return s.requestPending ? s.requestedOrientation : s.orientation;
}

void SetScreenSizeFromSurface(int width, int height)
{
    screenmanageriphonedetail::State().width = width;
    screenmanageriphonedetail::State().height = height;
    if (CameraAspectService* cameras = GetCameraAspectService())
        cameras->RefreshImplicitAspects();
}

ScreenOrientation EngineUpdateScreenSizeAndOrientation(int width, int height, ScreenOrientation orientation)
{
    const screenmanageriphonedetail::ScreenState before = screenmanageriphonedetail::State();
    const ScreenOrientation result = UpdateScreenSizeAndOrientation(width, height, orientation);
    const screenmanageriphonedetail::ScreenState& after = screenmanageriphonedetail::State();
    if (after.width != before.width || after.height != before.height || after.orientation != before.orientation)
    {
        if (CameraAspectService* cameras = GetCameraAspectService())
            cameras->RefreshImplicitAspects();
    }
    return result;
}

ScreenOrientation EngineRequestedOrientation()
{
    return GetRequestedOrientation();
}

bool EngineIsOrientationAllowed(ScreenOrientation orientation)
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen && screen->GetIsOrientationEnabled(orientation);
}

bool EngineHasOrientationRequest()
{
    return screenmanageriphonedetail::State().requestPending;
}

bool EngineIsAutoRotationRequested()
{
    return screenmanageriphonedetail::State().autoRotationRequested;
}

void EngineClearOrientationRequest()
{
    screenmanageriphonedetail::State().requestPending = false;
    screenmanageriphonedetail::State().requestedOrientation = kScreenOrientationUnknown;
}

void EngineGetRequestedResolution(int* width, int* height)
{
    const screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    *width = s.requestedWidth > 0 ? s.requestedWidth : s.width;
    *height = s.requestedHeight > 0 ? s.requestedHeight : s.height;
}

void ResetScreenState()
{
    screenmanageriphonedetail::State() = screenmanageriphonedetail::ScreenState();
}
