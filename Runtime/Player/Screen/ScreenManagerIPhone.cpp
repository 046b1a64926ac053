#include "Runtime/Player/Screen/ScreenManagerIPhone.h"

#include <utility>

#include "Platform/iOS/UIKit/IdleTimer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/DeviceInfo.h"

namespace screenmanageriphonedetail
{
struct ScreenState
{
    int systemWidth = 0;
    int systemHeight = 0;
    int width = 0;
    int height = 0;
    int orientation = 0;
    int requestedWidth = -1;
    int requestedHeight = -1;
    int requestedOrientation = 0;
    bool requestPending = false;
    bool autoRotationRequested = false;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

// A requested resolution always takes the shape of the orientation it will be shown in.
void MatchRequestedResolutionToOrientation(int orientation)
{
    ScreenState& s = State();
    if (s.requestedWidth <= 0 || s.requestedHeight <= 0)
        return;
    const bool portrait = orientation == 1 || orientation == 2;
    const bool landscape = orientation == 3 || orientation == 4;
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
    const int shownIn = s.requestPending ? s.requestedOrientation : s.orientation;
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

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    s.requestedOrientation = orientation;
    s.autoRotationRequested = orientation == kAutoRotation;
    s.requestPending = true;
    screenmanageriphonedetail::MatchRequestedResolutionToOrientation(orientation);
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return screenmanageriphonedetail::State().orientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int /*orientation*/)
{
    PrintToConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

ScreenManager* CreateScreenManagerIPhone()
{
    return new ScreenManagerIPhone();
}

int UpdateScreenSizeAndOrientation(int width, int height, int orientation)
{
    screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    s.systemWidth = width;
    s.systemHeight = height;
    s.orientation = orientation;
    if (orientation == 0)
        return 0;
    if (height < width && (orientation == 1 || orientation == 2))
        s.orientation = orientation == 1 ? 3 : 4;
    else if (width < height && (orientation == 3 || orientation == 4))
        s.orientation = orientation == 3 ? 2 : 1;
    screenmanageriphonedetail::MatchRequestedResolutionToOrientation(s.orientation);
    if (s.requestedOrientation != ScreenManager::kAutoRotation)
        s.requestedOrientation = s.orientation;
    s.width = s.requestedWidth > 0 ? s.requestedWidth : width;
    s.height = s.requestedHeight > 0 ? s.requestedHeight : height;
    return s.orientation;
}

int GetRequestedOrientation()
{
    const screenmanageriphonedetail::ScreenState& s = screenmanageriphonedetail::State();
    return s.requestPending ? s.requestedOrientation : s.orientation;
}

void SetScreenSizeFromSurface(int width, int height)
{
    screenmanageriphonedetail::State().width = width;
    screenmanageriphonedetail::State().height = height;
}

int EngineUpdateScreenSizeAndOrientation(int width, int height, int orientation)
{
    return UpdateScreenSizeAndOrientation(width, height, orientation);
}

int EngineRequestedOrientation()
{
    return GetRequestedOrientation();
}

bool EngineIsOrientationAllowed(int orientation)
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
    screenmanageriphonedetail::State().requestedOrientation = 0;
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
