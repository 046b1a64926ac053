#pragma once
#include "Runtime/Graphics/ScreenManager.h"

// The iOS screen manager: answers from the screen state the shell keeps current through its entry
// points, and records the resolution and orientation scripts request until the shell applies them at
// the next frame. Main thread only.
class ScreenManagerIPhone : public ScreenManager
{
public:
    // Stores the request, then turns it to the shape of the pending or current orientation.
    void RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate) override;
    // The shell already holds the request and applies it at its next size report: the engine only
    // rebuilds its surface.
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    bool IsFullScreen() const override { return true; }
    Resolution GetCurrentResolution() const override;
    // 15 while the idle timer runs, -1 while it is disabled; setting -1 disables it, anything else
    // enables it.
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int seconds) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(ScreenOrientation orientation) override;
    ScreenOrientation GetScreenOrientation() const override;
    // Orientation changes go through RequestOrientation and the shell; this only says so.
    void SetScreenOrientation(ScreenOrientation orientation) override;
};

// The player's screen manager for this platform, for InitScreenManager at start-up.
ScreenManager* CreateScreenManagerIPhone();

// The module's screen state, as the shell's entry points reach it.
// Stores the shell's size report; returns the orientation corrected to the size's shape (unknown
// stays unknown).
ScreenOrientation UpdateScreenSizeAndOrientation(int width, int height, ScreenOrientation orientation);
// The requested orientation while a request is pending, else the current one.
ScreenOrientation GetRequestedOrientation();
// The engine's size follows the shell's rendering surface.
void SetScreenSizeFromSurface(int width, int height);

// The shell's entry points over the same state. A report that changes the size or the orientation
// refreshes the aspects of the cameras that follow the screen.
ScreenOrientation EngineUpdateScreenSizeAndOrientation(int width, int height, ScreenOrientation orientation);
ScreenOrientation EngineRequestedOrientation();
// Whether the screen manager's auto-rotation mask allows the orientation (portrait to landscape right).
bool EngineIsOrientationAllowed(ScreenOrientation orientation);
bool EngineHasOrientationRequest();
bool EngineIsAutoRotationRequested();
void EngineClearOrientationRequest();
// The requested resolution where a value is above 0, else the current size.
void EngineGetRequestedResolution(int* width, int* height);

// Back to the initial state (tests and player shutdown).
void ResetScreenState();
