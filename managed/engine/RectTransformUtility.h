#pragma once
#include <cstdint>

#include "managed/engine/Canvas.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Rect.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.RectTransformUtility: screen points on rect transforms, pixel snapping, and mirrored or
// transposed layouts. Rect transforms, cameras and canvases may be null unless a member says otherwise.
// Cameras are taken as engine objects of the camera class.
class RectTransformUtility : public pravix::Object
{
    PRAVIX_OBJECT(RectTransformUtility, pravix::Object)
public:
    // Without a camera the ray starts at (x, y, -100) and runs along +z.
    static Ray ScreenPointToRay(TessalyEngine::Object* camera, Vector2 screenPoint);
    // False, with the point zero, when the ray misses the rect transform's plane. A null rect raises
    // NullReferenceException.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                   TessalyEngine::Object* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                   TessalyEngine::Object* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, TessalyEngine::Object* camera);
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    // Children first; an axis other than 0 or 1 raises IndexOutOfRangeException; a null rect does nothing.
    static void FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
    static Vector2 GetTransposed(Vector2 input) { return Vector2(input.y, input.x); }
};
} // namespace TessalyEngine
