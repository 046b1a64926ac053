#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.Keyframe: one curve key, laid out as the engine's.
struct Keyframe
{
    PRAVIX_VALUE_TYPE(Keyframe)

    PRAVIX_FIELD(time, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(inTangent, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(outTangent, pravix::kFieldPublic, float) = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float inTime, float inValue, float inInTangent, float inOutTangent)
        : time(inTime), value(inValue), inTangent(inInTangent), outTangent(inOutTangent)
    {
    }

    constexpr float GetTime() const { return time; }
    void SetTime(float newValue) { time = newValue; }
    constexpr float GetValue() const { return value; }
    void SetValue(float newValue) { value = newValue; }
    constexpr float GetInTangent() const { return inTangent; }
    void SetInTangent(float newValue) { inTangent = newValue; }
    constexpr float GetOutTangent() const { return outTangent; }
    void SetOutTangent(float newValue) { outTangent = newValue; }
    // No tangent mode is stored: always 0, and setting it does nothing.
    constexpr int32_t GetTangentMode() const { return 0; }
    void SetTangentMode(int32_t) {}
};

static_assert(std::is_standard_layout_v<Keyframe> && sizeof(Keyframe) == 16 && offsetof(Keyframe, outTangent) == 12);
} // namespace TessalyEngine
