#pragma once
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

class Camera;
class Transform;

namespace UI
{
class Canvas;
class RectTransform;

// Pixel snapping of user-interface geometry and the screen-point test of a rect transform's rectangle.
// Main thread.
namespace RectTransformUtility
{
// The point of the element's space moved to the nearest pixel of the canvas's pixel-perfect space;
// unchanged without an element or canvas, in a world-space canvas, at scale factor 0 or when the canvas is
// not pixel-perfect.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);
// The rectangle with its edge midpoints snapped so; the zero rectangle without a rect transform.
Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
// Whether the screen point falls in the rectangle: along the camera's ray through the point, or, without
// a camera, in the plane of the screen (a point on an edge is inside).
bool RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& point, Camera* camera);
} // namespace RectTransformUtility
} // namespace UI
