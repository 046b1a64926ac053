#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

namespace Game
{
class KiteRect;
class KiteWidget;

// The toolkit's small numeric helpers: indices, angles, hexadecimal and colour packing, texture
// rectangles, the offset that keeps content inside an area, frame-rate independent springs and the
// screen distances of pointer hits, and the geometry of widgets: their bounds, pivots, moves and resizes
// by whole units and sizes scaled by screen density. All static; the widget helpers run on the main thread.
class KiteMath
{
public:
    KiteMath() = delete;

    // t is not clamped.
    static float Lerp(float from, float to, float t) { return from * (1.0f - t) + to * t; }
    // -1 for an empty count.
    static int32_t ClampIndex(int32_t value, int32_t count);
    // Wraps either sign into 0 .. count - 1; 0 without entries.
    static int32_t RepeatIndex(int32_t value, int32_t count);
    // Into -180..180, both ends kept.
    static float WrapAngle(float degrees);
    static float Fraction(float value);
    // Turns at most maxAngle along the shorter way; the result is not wrapped.
    static float RotateTowards(float from, float to, float maxAngle);

    // 15 for anything that is not a hexadecimal digit.
    static int32_t HexDigitValue(char16_t digit);
    static char16_t HexDigitChar(int32_t value);
    static pravix::String* ToHex8(int32_t value);
    static pravix::String* ToHex24(int32_t value);
    static pravix::String* ToHex32(int32_t value);

    // r, g, b, a from the high byte down; each channel is clamped so it never spills into the next.
    static int32_t ColorToInt(TessalyEngine::Color color);
    static TessalyEngine::Color IntToColor(int32_t value);
    // A separator precedes bits 24, 16 and 8.
    static pravix::String* IntToBinaryText(int32_t value, int32_t digits);

    // Texture coordinates grow upward, pixel rows downward.
    static TessalyEngine::Rect ToTexCoords(TessalyEngine::Rect pixels, int32_t width, int32_t height);
    static TessalyEngine::Rect ToPixels(TessalyEngine::Rect texCoords, int32_t width, int32_t height, bool round);
    static TessalyEngine::Rect SnapRectToPixels(TessalyEngine::Rect rect);
    static TessalyEngine::Rect SnapTexCoords(TessalyEngine::Rect texCoords, int32_t width, int32_t height);
    // The offset that brings minRect..maxRect inside minArea..maxArea; content larger than the area is
    // measured against an area grown by the difference on both sides.
    static TessalyEngine::Vector2 ConstrainRect(TessalyEngine::Vector2 minRect, TessalyEngine::Vector2 maxRect,
                                                TessalyEngine::Vector2 minArea, TessalyEngine::Vector2 maxArea);

    // Springs advance in 1 ms steps over at most one second, so their result does not depend on the
    // frame rate.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static TessalyEngine::Vector2 SpringLerp(TessalyEngine::Vector2 from, TessalyEngine::Vector2 to, float strength,
                                             float deltaTime);
    static TessalyEngine::Vector3 SpringLerp(TessalyEngine::Vector3 from, TessalyEngine::Vector3 to, float strength,
                                             float deltaTime);
    static TessalyEngine::Quaternion SpringLerp(TessalyEngine::Quaternion from, TessalyEngine::Quaternion to,
                                                float strength, float deltaTime);
    // The distance the velocity covers while it decays; the decayed velocity is written back.
    static TessalyEngine::Vector3 SpringDampen(TessalyEngine::Vector3& velocity, float strength, float deltaTime);
    static TessalyEngine::Vector2 SpringDampen(TessalyEngine::Vector2& velocity, float strength, float deltaTime);

    static float DistancePointToSegment(TessalyEngine::Vector2 point, TessalyEngine::Vector2 a,
                                        TessalyEngine::Vector2 b);
    // 0 inside the quadrilateral, else the distance to its nearest edge.
    static float DistanceToRectangle(pravix::Array<TessalyEngine::Vector2>* screenPoints, TessalyEngine::Vector2 point);
    static float DistanceToRectangle(pravix::Array<TessalyEngine::Vector3>* worldPoints, TessalyEngine::Vector2 point,
                                     TessalyEngine::Camera* camera);

    // World box of the enabled widgets on and below the transform, which is unbounded when none of them
    // is enabled.
    static TessalyEngine::Bounds AbsoluteWidgetBounds(TessalyEngine::Transform* transform);
    // Box of the enabled widgets on and below content in relativeTo's local space. A clipping panel
    // below content counts with its own corners, in place of the widgets under it.
    static TessalyEngine::Bounds RelativeWidgetBounds(TessalyEngine::Transform* transform);
    static TessalyEngine::Bounds RelativeWidgetBounds(TessalyEngine::Transform* transform, bool includeInactive);
    static TessalyEngine::Bounds RelativeWidgetBounds(TessalyEngine::Transform* relativeTo,
                                                      TessalyEngine::Transform* content);
    static TessalyEngine::Bounds RelativeWidgetBounds(TessalyEngine::Transform* relativeTo,
                                                      TessalyEngine::Transform* content, bool includeInactive,
                                                      bool withChildren);

    // x from the left edge and y from the bottom edge, each 0, 0.5 or 1; (0, 0) outside the pivots.
    static TessalyEngine::Vector2 PivotOffset(KitePivot pivot);
    static KitePivot PivotFromOffset(TessalyEngine::Vector2 offset);

    // Moves by whole units, and the live anchors' offsets with it.
    static void MoveRect(KiteRect* rect, float x, float y);
    static void MoveWidget(KiteWidget* widget, float x, float y);
    // A drag of the handle at the pivot by (x, y); the centre handle takes (x, y) as the wanted size.
    static void ResizeWidget(KiteWidget* widget, KitePivot pivot, float x, float y, int32_t minWidth, int32_t minHeight)
    {
        ResizeWidget(widget, pivot, x, y, minWidth, minHeight, kLargestSize, kLargestSize);
    }
    static void ResizeWidget(KiteWidget* widget, KitePivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                             int32_t maxWidth, int32_t maxHeight);
    // Moves the four edges by whole units in the widget's local axes, within the size limits; a centred
    // axis stays even.
    static void AdjustWidget(KiteWidget* widget, float left, float bottom, float right, float top)
    {
        AdjustWidget(widget, left, bottom, right, top, 2, 2, kLargestSize, kLargestSize);
    }
    static void AdjustWidget(KiteWidget* widget, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight)
    {
        AdjustWidget(widget, left, bottom, right, top, minWidth, minHeight, kLargestSize, kLargestSize);
    }
    static void AdjustWidget(KiteWidget* widget, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);

    // A height at 96 dpi scaled to the screen's density, rounded up to even.
    static int32_t AdjustByDpi(float height);

    // A world point seen by worldCam, as the point uiCam shows at the same place on screen, in the space
    // of relativeTo's parent when there is one.
    static TessalyEngine::Vector3 WorldToLocalPoint(TessalyEngine::Vector3 world, TessalyEngine::Camera* worldCam,
                                                    TessalyEngine::Camera* uiCam, TessalyEngine::Transform* relativeTo);
    // Places t where the world point seen by worldCam shows on screen, through the camera of t's layer
    // (myCam); nothing without one.
    static void OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Vector3 world,
                                TessalyEngine::Camera* worldCam, TessalyEngine::Camera* myCam);
    static void OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Vector3 world,
                                TessalyEngine::Camera* worldCam);
    // Places t over target, each seen by the camera of its own layer; nothing unless both have one.
    static void OverlayPosition(TessalyEngine::Transform* t, TessalyEngine::Transform* target);

    // A screen point in the local space of relativeTo (or of its parent), through the camera of its layer;
    // the point itself, with a warning, when no camera draws that layer.
    static TessalyEngine::Vector2 ScreenToPixels(TessalyEngine::Vector2 position, TessalyEngine::Transform* relativeTo);
    static TessalyEngine::Vector2 ScreenToParentPixels(TessalyEngine::Vector2 position,
                                                       TessalyEngine::Transform* relativeTo);

private:
    static constexpr int32_t kLargestSize = 100000;

    static TessalyEngine::Vector2 ScreenToLocal(TessalyEngine::Vector2 position, TessalyEngine::Transform* layerOf,
                                                TessalyEngine::Transform* space);
};
} // namespace Game
