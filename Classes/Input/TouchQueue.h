#pragma once
#include <cstdint>

#include "Platform/iOS/UIKit/Touch.h"
#include "Runtime/Input/TouchInput.h"

// The touch queue: merges the system's touch events into 128 finger slots as they arrive and, once
// per frame, publishes one snapshot in which every finger shows from its first event to its end:
// began in the frame of its first event, moved or stationary later, ended or cancelled in exactly
// one frame. Main thread only; no allocation per event or frame.

void EngineTouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event);
void EngineTouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event);
void EngineTouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event);
void EngineTouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event);
void EngineQueueTouches(const ios::TouchSet& changed, const ios::TouchEvent& event);

// Publishes the frame, then lets the input manager simulate the mouse and polls the controllers.
void EnginePumpTouches();
// Input frame 1, every slot free, the acceleration queue empty.
void EngineInitTouchInput();
void ResetTouchSlots();
void EngineShutdownInput();

enum TouchViewMode : int
{
    kTouchViewIgnored = 0,
    kTouchViewGameView = 1,
    // Removes the view from both sets.
    kTouchViewUnregistered = 2,
};
// Touches on an ignored view never reach the game; touches on a game view are measured in the game
// view.
void EngineRegisterTouchView(const void* view, TouchViewMode mode);

struct TouchScreenPoint
{
    float x;
    float y;
};
// Screen pixels, origin at the bottom left, whatever the view's point size.
TouchScreenPoint TouchPointToScreen(ios::Point point, ios::Size viewBounds);

bool IsTouchPressureSupported();
bool IsMultiTouchEnabled();

// Per frame from the shell, before the player loop: nothing while paused or while the splash
// withholds input; the first time both allow it starts touch input afresh, keeping the touches that
// arrived for that frame; then samples the motion sensors and pumps the touches.
void EngineUpdateInputDevices();
