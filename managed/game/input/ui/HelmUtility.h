#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GameObject;
}

namespace Game
{
// The input library's static toolbox: the scalar shaping of controls, the tolerant comparisons used in
// place of exact float equality, the ranges of control type codes and gizmo outlines.
class HelmUtility
{
public:
    HelmUtility() = delete;

    // The tolerance of every comparison in the library.
    static constexpr float kEpsilon = 1e-7f;

    static float DeadZoneValue(float value, float lower, float upper);
    static TessalyEngine::Vector2 RadialDeadZone(TessalyEngine::Vector2 v, float lower, float upper);
    static TessalyEngine::Vector2 RadialDeadZone(float x, float y, float lower, float upper);
    static float SmoothValue(float thisValue, float lastValue, float deltaTime, float sensitivity);
    // The stronger of two one-sided inputs, negative for the negative side; equal pressure cancels to 0.
    static float ValueFromSides(float negativeSide, float positiveSide);
    static float ValueFromSidesWithInvert(float negativeSide, float positiveSide, bool invert);
    static float ThresholdSign(float value, float threshold);
    // Degrees clockwise from up, in [0, 360].
    static float VectorToAngle(float x, float y);
    static float NormalizeAngle(float degrees);
    static TessalyEngine::Color MoveColorTowards(TessalyEngine::Color current, TessalyEngine::Color target,
                                                 float maxDelta);
    static float Abs(float value) { return value < 0.0f ? -value : value; }
    static float Min(float a, float b, float c, float d);
    static float Max(float a, float b, float c, float d);

    static bool NearlyEqual(float a, float b) { return a - b >= -kEpsilon && a - b <= kEpsilon; }
    static bool NearZero(float value) { return value >= -kEpsilon && value <= kEpsilon; }
    static bool NotNearZero(float value) { return value < -kEpsilon || value > kEpsilon; }
    static bool AbsoluteIsOverThreshold(float value, float threshold)
    {
        return value < -threshold || value > threshold;
    }

    static bool IsButtonType(int32_t code) { return (code >= 15 && code <= 18) || (code >= 62 && code <= 81); }
    static bool IsStandardType(int32_t code) { return code >= 1 && code <= 22; }

    // Outlines in the plane z = 0; the forms with a colour set the gizmo colour first.
    static void GizmoCircle(TessalyEngine::Vector2 centre, float radius);
    static void GizmoCircle(TessalyEngine::Vector2 centre, float radius, TessalyEngine::Color color);
    static void GizmoOval(TessalyEngine::Vector2 centre, TessalyEngine::Vector2 size);
    static void GizmoOval(TessalyEngine::Vector2 centre, TessalyEngine::Vector2 size, TessalyEngine::Color color);
    static void GizmoRect(TessalyEngine::Rect rect);
    static void GizmoRect(TessalyEngine::Rect rect, TessalyEngine::Color color);
    static void GizmoRect(TessalyEngine::Vector2 centre, TessalyEngine::Vector2 size);
    static void GizmoRect(TessalyEngine::Vector2 centre, TessalyEngine::Vector2 size, TessalyEngine::Color color);

    // Whether the camera rendering now leaves the object's layer out; with no camera rendering, nothing is
    // visible to one.
    static bool IsNotVisibleToCurrentCamera(TessalyEngine::GameObject* gameObject);

    // The whole file as text: UTF-8, or the encoding its byte-order mark names. Failures raise the
    // runtime's IOException.
    static pravix::String* ReadTextFile(pravix::String* path);
    // Creates the file or empties it, then writes the text as UTF-8 without a byte-order mark, on the
    // device when the call returns.
    static void WriteTextFile(pravix::String* path, pravix::String* text);
};
} // namespace Game
