#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/ColorRGBA32.h"

enum GradientMode : int32_t
{
    kGradientModeBlend = 0,
    kGradientModeFixed = 1,
};

// Up to eight colour keys and eight alpha keys over 0..1, times in 1/65535 steps. The colour keys use
// the red, green and blue bytes of m_Keys, the alpha keys the alpha bytes, each with its own times.
struct Gradient
{
    static constexpr int kMaxKeys = 8;
    static constexpr uint16_t kEndTime = 65535;

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
    int32_t m_Mode;

    // Opaque white from start to end, blending.
    Gradient();

    // A loaded gradient may have lost keys; these bring each kind back to a usable pair.
    void EnsureTwoColorKeys();
    void EnsureTwoAlphaKeys();
    // What every read runs after the fields: counts above the eight slots are cut to eight, then each
    // kind gets its usable pair.
    void FixUpLoadedKeyCounts();
};

static_assert(std::is_standard_layout_v<Gradient>);
static_assert(offsetof(Gradient, m_ColorTimes) == 32 && offsetof(Gradient, m_AlphaTimes) == 48);
static_assert(offsetof(Gradient, m_NumColorKeys) == 64 && offsetof(Gradient, m_NumAlphaKeys) == 65);
static_assert(offsetof(Gradient, m_Mode) == 68 && sizeof(Gradient) == 72);

// For serialization growing and shrinking arrays of gradients.
void ConstructGradientInPlace(void* memory);
void DestroyTrivialInPlace(void* memory);

// The gradient at four times in 0..1, by its mode: blend interpolates between the keys around each
// time in 1/255 steps (so a blend never quite reaches its later key), fixed takes the first key at or
// after it; both hold the end keys outside their range. Counts above eight are taken as eight.
void EvaluateGradient4(const Gradient& gradient, const float times[4], ColorRGBA32 out[4]);

// The gradient sampled at its key times, for evaluators that walk the samples instead of the keys.
struct SampledGradient
{
    static constexpr int kMaxSamples = 16;

    ColorRGBA32 m_Colors[kMaxSamples];
    float m_Times[kMaxSamples];
    // Entry i is 1 / (time i − time i−1); 0 for entry 0 and for samples that share a time.
    float m_InvTimeSteps[kMaxSamples];
    int32_t m_SampleCount;
};

static_assert(std::is_standard_layout_v<SampledGradient>);
static_assert(offsetof(SampledGradient, m_Times) == 64 && offsetof(SampledGradient, m_InvTimeSteps) == 128);
static_assert(offsetof(SampledGradient, m_SampleCount) == 192 && sizeof(SampledGradient) == 196);

void BuildSampledGradient(const Gradient& gradient, SampledGradient& out);
