#pragma once
#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/View.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Graphics/ScreenOrientation.h"

// What the shell's touch queue and sensors read of the views, the screen and the system. The shell
// registers the real answers (the game view, the screen manager's size) at start-up; tests register
// their own. Main thread only.
class InputEnvironment
{
public:
    virtual ~InputEnvironment() = default;
    // The game view (the delegate's view), or null before it exists.
    virtual ios::View* GameView() = 0;
    // The bounds of a view other than the touched one, in points.
    virtual ios::Size ViewBounds(const void* view) = 0;
    // The screen manager's size in pixels.
    virtual ios::Size ScreenPixelSize() = 0;
    // The game view's content orientation.
    virtual ScreenOrientation ContentOrientation() = 0;
    virtual bool IsMultipleTouchEnabled() = 0;
    // The main screen reports force touch as available.
    virtual bool IsForceTouchAvailable() = 0;
    virtual bool IsSystemVersionAtLeast(int major, int minor) = 0;
};

// Null restores the default: no game view, touched views measure themselves, the screen is the
// touched view at one pixel per point, portrait, multi-touch on, no force touch, and a current system.
inline void SetInputEnvironment(InputEnvironment* environment)
{
    ModuleServiceSlot<InputEnvironment>::Set(environment);
}
InputEnvironment& GetInputEnvironment();
