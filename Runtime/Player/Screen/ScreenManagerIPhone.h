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
    bool IsFullScreen() const override { return true; }
    Resolution GetCurrentResolution() const override;
    // 15 while the idle timer runs, -1 while it is disabled; setting -1 disables it, anything else
    // enables it.
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int seconds) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Orientation changes go through RequestOrientation and the shell; this only says so.
    void SetScreenOrientation(int orientation) override;
};

// The player's screen manager for this platform, for InitScreenManager at start-up.
ScreenManager* CreateScreenManagerIPhone();

// The module's screen state, as the shell's entry points reach it.
// Stores the shell's size report; returns the orientation corrected to the size's shape (0 for 0).
int UpdateScreenSizeAndOrientation(int width, int height, int orientation);
// The requested orientation while a request is pending, else the current one.
int GetRequestedOrientation();
// The engine's size follows the shell's rendering surface.
void SetScreenSizeFromSurface(int width, int height);

// The shell's entry points over the same state.
int EngineUpdateScreenSizeAndOrientation(int width, int height, int orientation);
int EngineRequestedOrientation();
// Orientation 1-4: whether the screen manager's auto-rotation mask allows it.
bool EngineIsOrientationAllowed(int orientation);
bool EngineHasOrientationRequest();
bool EngineIsAutoRotationRequested();
void EngineClearOrientationRequest();
// The requested resolution where a value is above 0, else the current size.
void EngineGetRequestedResolution(int* width, int* height);

// Back to the initial state (tests and player shutdown).
void ResetScreenState();
