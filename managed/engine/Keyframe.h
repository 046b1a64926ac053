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

    float m_Time = 0.0f;
    float m_Value = 0.0f;
    float m_InTangent = 0.0f;
    float m_OutTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent)
    {
    }

    constexpr float GetTime() const { return m_Time; }
    void SetTime(float value) { m_Time = value; }
    constexpr float GetValue() const { return m_Value; }
    void SetValue(float value) { m_Value = value; }
    constexpr float GetInTangent() const { return m_InTangent; }
    void SetInTangent(float value) { m_InTangent = value; }
    constexpr float GetOutTangent() const { return m_OutTangent; }
    void SetOutTangent(float value) { m_OutTangent = value; }
    // No tangent mode is stored: always 0, and setting it does nothing.
    constexpr int32_t GetTangentMode() const { return 0; }
    void SetTangentMode(int32_t) {}
};

static_assert(std::is_standard_layout_v<Keyframe> && sizeof(Keyframe) == 16 && offsetof(Keyframe, m_OutTangent) == 12);
} // namespace TessalyEngine
