#pragma once
#include <memory>
#include <vector>

#include "Platform/iOS/UIKit/Geometry.h"

namespace ios
{
// The system's touch-phase and touch-type values.
enum class TouchPhase : int
{
    kBegan = 0,
    kMoved = 1,
    kStationary = 2,
    kEnded = 3,
    kCancelled = 4,
};

enum class TouchType : int
{
    kDirect = 0,
    kIndirect = 1,
    kStylus = 2,
};

// One finger on the screen. The same object stands for the finger from its first event to its last,
// so receivers recognise it by identity. Locations are in the points of the view the finger touched,
// origin at the top left; the headless screen has all views full-screen, so a location holds in
// every view of the window. Main thread only.
class Touch
{
public:
    const void* view = nullptr;
    // The bounds of the touched view, in points.
    Size viewBounds;
    TouchPhase phase = TouchPhase::kBegan;
    TouchType type = TouchType::kDirect;
    Point location;
    Point previousLocation;
    // Seconds of system uptime of the latest event.
    double timestamp = 0.0;
    int tapCount = 1;
    double force = 0.0;
    double maximumPossibleForce = 0.0;
    double majorRadius = 0.0;
    double majorRadiusTolerance = 0.0;

    Point LocationInView(const void* /*measuringView*/) const { return location; }
    Point PreviousLocationInView(const void* /*measuringView*/) const { return previousLocation; }
};

using TouchRef = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchRef>;

// What one touch callback carries besides its changed touches.
struct TouchEvent
{
    // Every finger the system currently reports, changed or not.
    TouchSet allTouches;

    bool Contains(const Touch* touch) const
    {
        for (const TouchRef& t : allTouches)
        {
            if (t.get() == touch)
                return true;
        }
        return false;
    }
};

// The view that receives the window's touches (the game view), as UIKit's four callbacks.
class TouchResponder
{
public:
    virtual ~TouchResponder() = default;
    virtual void TouchesBegan(const TouchSet& touches, const TouchEvent& event) = 0;
    virtual void TouchesMoved(const TouchSet& touches, const TouchEvent& event) = 0;
    virtual void TouchesEnded(const TouchSet& touches, const TouchEvent& event) = 0;
    virtual void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) = 0;
};
} // namespace ios
