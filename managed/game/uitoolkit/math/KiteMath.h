#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The toolkit's small numeric helpers: indices, angles, hexadecimal and colour packing, texture
// rectangles, the offset that keeps content inside an area, frame-rate independent springs and the
// screen distances of pointer hits. All static and pure apart from the dampers' velocity.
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
};
} // namespace Game
