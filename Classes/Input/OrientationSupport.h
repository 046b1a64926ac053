#pragma once
#include "Platform/iOS/UIKit/Geometry.h"

namespace ios
{
class View;
class ViewController;
} // namespace ios

// Interface orientations (1 portrait, 2 portrait upside down, 3 landscape right, 4 landscape left) as
// rotation transforms and back; shared by the splash screen, the game view and the view controllers.
// Main thread only.

// 1 identity, 2 rotation by pi, 3 by pi/2, 4 by -pi/2, anything else identity.
ios::AffineTransform OrientationToTransform(int orientation);
// The rotation that takes the interface from one orientation to the other.
ios::AffineTransform TransformBetweenOrientations(int from, int to);
// Above 4 becomes 1.
int ClampInterfaceOrientation(int orientation);
int ControllerInterfaceOrientation(const ios::ViewController& controller);
// The orientation the transform's rotation (0, ±90 or ±180 degrees) leads to from the given one.
int OrientationAfterTransform(int orientation, const ios::AffineTransform& transform);
// Turns the view to the target orientation from the controller's, its bounds turned with it.
void OrientView(const ios::ViewController& controller, ios::View& view, int target);
