#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.TouchPhase: the system's phases.
enum TouchPhase : int32_t
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseStationary = 2,
    kTouchPhaseEnded = 3,
    kTouchPhaseCancelled = 4,
};

// TessalyEngine.TouchType: a stylus touch carries the two stylus angles.
enum TouchType : int32_t
{
    kTouchTypeDirect = 0,
    kTouchTypeIndirect = 1,
    kTouchTypeStylus = 2,
};

// TessalyEngine.Touch: one finger on the screen, in the layout native code copies from its touch records.
// Positions are screen pixels; the deltas add up what happened since the last frame.
struct Touch
{
    PRAVIX_VALUE_TYPE(Touch)

    int32_t m_FingerId = 0;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta = 0.0f;
    int32_t m_TapCount = 0;
    int32_t m_Phase = 0;
    int32_t m_Type = 0;
    float m_Pressure = 0.0f;
    float m_MaximumPossiblePressure = 0.0f;
    float m_Radius = 0.0f;
    float m_RadiusVariance = 0.0f;
    float m_AltitudeAngle = 0.0f;
    float m_AzimuthAngle = 0.0f;

    int32_t GetFingerId() const { return m_FingerId; }
    Vector2 GetPosition() const { return m_Position; }
    Vector2 GetDeltaPosition() const { return m_PositionDelta; }
    int32_t GetTapCount() const { return m_TapCount; }
    TouchPhase GetPhase() const { return static_cast<TouchPhase>(m_Phase); }
    TouchType GetType() const { return static_cast<TouchType>(m_Type); }
};

static_assert(std::is_standard_layout_v<Touch> && sizeof(Touch) == 68);
} // namespace TessalyEngine
