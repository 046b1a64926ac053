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

    PRAVIX_FIELD(m_FingerId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_Position, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(m_RawPosition, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(m_PositionDelta, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(m_TimeDelta, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_TapCount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_Phase, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_Type, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(m_Pressure, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_MaximumPossiblePressure, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_Radius, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_RadiusVariance, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_AltitudeAngle, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(m_AzimuthAngle, pravix::kFieldPublic, float) = 0.0f;

    int32_t GetFingerId() const { return m_FingerId; }
    Vector2 GetPosition() const { return m_Position; }
    Vector2 GetDeltaPosition() const { return m_PositionDelta; }
    int32_t GetTapCount() const { return m_TapCount; }
    TouchPhase GetPhase() const { return static_cast<TouchPhase>(m_Phase); }
    TouchType GetType() const { return static_cast<TouchType>(m_Type); }
};

static_assert(std::is_standard_layout_v<Touch> && sizeof(Touch) == 68);
} // namespace TessalyEngine
