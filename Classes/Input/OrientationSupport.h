#pragma once
#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/InterfaceOrientation.h"
#include "Runtime/Graphics/ScreenOrientation.h"

namespace ios
{
class View;
class ViewController;
} // namespace ios

// Interface orientations as rotation transforms and back, and the crossing between the interface's
// orientations and the engine's; shared by the splash screen, the game view and the view controllers.
// Main thread only.

// The engine numbers its screen orientations as the interface does, so the crossing keeps the number.
ScreenOrientation ScreenOrientationOf(ios::InterfaceOrientation orientation);
// Automatic rotation, and anything above it, becomes portrait.
ios::InterfaceOrientation ClampInterfaceOrientation(ScreenOrientation orientation);

// Portrait and unknown are the identity, upside down a rotation by pi, landscape right by pi/2,
// landscape left by -pi/2.
ios::AffineTransform OrientationToTransform(ios::InterfaceOrientation orientation);
// The rotation that takes the interface from one orientation to the other.
ios::AffineTransform TransformBetweenOrientations(ios::InterfaceOrientation from, ios::InterfaceOrientation to);
ios::InterfaceOrientation ControllerInterfaceOrientation(const ios::ViewController& controller);
// The orientation the transform's rotation (0, ±90 or ±180 degrees) leads to from the given one.
ios::InterfaceOrientation OrientationAfterTransform(ios::InterfaceOrientation orientation,
                                                    const ios::AffineTransform& transform);
// Turns the view to the target orientation from the controller's, its bounds turned with it.
void OrientView(const ios::ViewController& controller, ios::View& view, ios::InterfaceOrientation target);
