#include <cmath>

#include "managed/engine/Mathf.h"
#include "managed/game/tween/TweenEngine.h"

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = 2.5949094f; // the overshoot times 1.525
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f; // a quarter period: the sine starts at its peak

float TwoTo(float exponent)
{
    return std::pow(2.0f, exponent);
}

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// The bounce's shape for the change c at x.
float Bounce(float c, float x)
{
    if (x < 0.36363637f)
        return c * (7.5625f * x * x);
    if (x < 0.72727275f)
    {
        x -= 0.54545456f;
        return c * (7.5625f * x * x + 0.75f);
    }
    // Compared in double, as the curve has always been.
    if (static_cast<double>(x) < 0.9090909090909091)
    {
        x -= 0.8181818f;
        return c * (7.5625f * x * x + 0.9375f);
    }
    x -= 0.95454544f;
    return c * (7.5625f * x * x + 0.984375f);
}

float ElasticWave(float t)
{
    return std::sin((t - kElasticShift) * kTwoPi / kElasticPeriod);
}

struct EaseEntry
{
    const char* name;
    TweenEaseFunction function;
};

constexpr EaseEntry kEases[TweenEngine::kEaseCodeCount] = {
    {"InQuadratic", &TweenEngine::EaseInQuadratic},
    {"OutQuadratic", &TweenEngine::EaseOutQuadratic},
    {"InOutQuadratic", &TweenEngine::EaseInOutQuadratic},
    {"InCubic", &TweenEngine::EaseInCubic},
    {"OutCubic", &TweenEngine::EaseOutCubic},
    {"InOutCubic", &TweenEngine::EaseInOutCubic},
    {"InQuartic", &TweenEngine::EaseInQuartic},
    {"OutQuartic", &TweenEngine::EaseOutQuartic},
    {"InOutQuartic", &TweenEngine::EaseInOutQuartic},
    {"InQuintic", &TweenEngine::EaseInQuintic},
    {"OutQuintic", &TweenEngine::EaseOutQuintic},
    {"InOutQuintic", &TweenEngine::EaseInOutQuintic},
    {"InSine", &TweenEngine::EaseInSine},
    {"OutSine", &TweenEngine::EaseOutSine},
    {"InOutSine", &TweenEngine::EaseInOutSine},
    {"InExponential", &TweenEngine::EaseInExponential},
    {"OutExponential", &TweenEngine::EaseOutExponential},
    {"InOutExponential", &TweenEngine::EaseInOutExponential},
    {"InCircular", &TweenEngine::EaseInCircular},
    {"OutCircular", &TweenEngine::EaseOutCircular},
    {"InOutCircular", &TweenEngine::EaseInOutCircular},
    {"Linear", &TweenEngine::EaseLinear},
    {"Spring", &TweenEngine::EaseSpring},
    {"InBounce", &TweenEngine::EaseInBounce},
    {"OutBounce", &TweenEngine::EaseOutBounce},
    {"InOutBounce", &TweenEngine::EaseInOutBounce},
    {"InBack", &TweenEngine::EaseInBack},
    {"OutBack", &TweenEngine::EaseOutBack},
    {"InOutBack", &TweenEngine::EaseInOutBack},
    {"InElastic", &TweenEngine::EaseInElastic},
    {"OutElastic", &TweenEngine::EaseOutElastic},
    {"InOutElastic", &TweenEngine::EaseInOutElastic},
};
} // namespace

TweenEaseFunction TweenEngine::EaseFunctionFor(int32_t code)
{
    return code >= 0 && code < kEaseCodeCount ? kEases[code].function : nullptr;
}

const char* TweenEngine::EaseName(int32_t code)
{
    return code >= 0 && code < kEaseCodeCount ? kEases[code].name : nullptr;
}

float TweenEngine::EaseLinear(float start, float end, float value)
{
    return TessalyEngine::Mathf::Interpolate(start, end, value);
}

float TweenEngine::EaseSpring(float start, float end, float value)
{
    const float t = Clamp01(value);
    const float k =
        (t + std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f)) * (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * k;
}

float TweenEngine::EaseInQuadratic(float start, float end, float t)
{
    return start + (end - start) * t * t;
}

float TweenEngine::EaseOutQuadratic(float start, float end, float t)
{
    return start - (end - start) * t * (t - 2.0f);
}

float TweenEngine::EaseInOutQuadratic(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * u * u;
    return start - half * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float TweenEngine::EaseInCubic(float start, float end, float t)
{
    return start + (end - start) * t * t * t;
}

float TweenEngine::EaseOutCubic(float start, float end, float t)
{
    const float v = t - 1.0f;
    return start + (end - start) * (v * v * v + 1.0f);
}

float TweenEngine::EaseInOutCubic(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * u * u * u;
    const float v = u - 2.0f;
    return start + half * (v * v * v + 2.0f);
}

float TweenEngine::EaseInQuartic(float start, float end, float t)
{
    return start + (end - start) * t * t * t * t;
}

float TweenEngine::EaseOutQuartic(float start, float end, float t)
{
    const float v = t - 1.0f;
    return start - (end - start) * (v * v * v * v - 1.0f);
}

float TweenEngine::EaseInOutQuartic(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * u * u * u * u;
    const float v = u - 2.0f;
    return start - half * (v * v * v * v - 2.0f);
}

float TweenEngine::EaseInQuintic(float start, float end, float t)
{
    return start + (end - start) * t * t * t * t * t;
}

float TweenEngine::EaseOutQuintic(float start, float end, float t)
{
    const float v = t - 1.0f;
    return start + (end - start) * (v * v * v * v * v + 1.0f);
}

float TweenEngine::EaseInOutQuintic(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * u * u * u * u * u;
    const float v = u - 2.0f;
    return start + half * (v * v * v * v * v + 2.0f);
}

float TweenEngine::EaseInSine(float start, float end, float t)
{
    const float c = end - start;
    return start + c - c * std::cos(t * kHalfPi);
}

float TweenEngine::EaseOutSine(float start, float end, float t)
{
    return start + (end - start) * std::sin(t * kHalfPi);
}

float TweenEngine::EaseInOutSine(float start, float end, float t)
{
    return start - (end - start) / 2.0f * (std::cos(kPi * t) - 1.0f);
}

float TweenEngine::EaseInExponential(float start, float end, float t)
{
    return start + (end - start) * TwoTo(10.0f * (t - 1.0f));
}

float TweenEngine::EaseOutExponential(float start, float end, float t)
{
    return start + (end - start) * (1.0f - TwoTo(-10.0f * t));
}

float TweenEngine::EaseInOutExponential(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * TwoTo(10.0f * (u - 1.0f));
    return start + half * (2.0f - TwoTo(-10.0f * (u - 1.0f)));
}

float TweenEngine::EaseInCircular(float start, float end, float t)
{
    return start - (end - start) * (std::sqrt(1.0f - t * t) - 1.0f);
}

float TweenEngine::EaseOutCircular(float start, float end, float t)
{
    const float v = t - 1.0f;
    return start + (end - start) * std::sqrt(1.0f - v * v);
}

float TweenEngine::EaseInOutCircular(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start - half * (std::sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return start + half * (std::sqrt(1.0f - v * v) + 1.0f);
}

float TweenEngine::EaseInBounce(float start, float end, float t)
{
    const float c = end - start;
    return start + c - Bounce(c, 1.0f - t);
}

float TweenEngine::EaseOutBounce(float start, float end, float t)
{
    return start + Bounce(end - start, t);
}

float TweenEngine::EaseInOutBounce(float start, float end, float t)
{
    const float c = end - start;
    if (t < 0.5f)
        return start + (c - Bounce(c, 1.0f - 2.0f * t)) * 0.5f;
    return start + Bounce(c, 2.0f * t - 1.0f) * 0.5f + c * 0.5f;
}

float TweenEngine::EaseInBack(float start, float end, float t)
{
    return start + (end - start) * t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

float TweenEngine::EaseOutBack(float start, float end, float t)
{
    const float v = t - 1.0f;
    return start + (end - start) * (v * v * ((kOvershoot + 1.0f) * v + kOvershoot) + 1.0f);
}

float TweenEngine::EaseInOutBack(float start, float end, float t)
{
    const float half = (end - start) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f)
        return start + half * u * u * ((kInOutOvershoot + 1.0f) * u - kInOutOvershoot);
    const float v = u - 2.0f;
    return start + half * (v * v * ((kInOutOvershoot + 1.0f) * v + kInOutOvershoot) + 2.0f);
}

float TweenEngine::EaseInElastic(float start, float end, float t)
{
    const float c = end - start;
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return start + c;
    return start - c * TwoTo(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f);
}

float TweenEngine::EaseOutElastic(float start, float end, float t)
{
    const float c = end - start;
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return start + c;
    return start + c + c * TwoTo(-10.0f * t) * ElasticWave(t);
}

float TweenEngine::EaseInOutElastic(float start, float end, float t)
{
    const float c = end - start;
    const float u = 2.0f * t;
    if (t == 0.0f)
        return start;
    if (u == 2.0f)
        return start + c;
    if (u < 1.0f)
        return start - c / 2.0f * TwoTo(10.0f * (u - 1.0f)) * ElasticWave(u - 1.0f);
    return start + c + c / 2.0f * TwoTo(-10.0f * (u - 1.0f)) * ElasticWave(u - 1.0f);
}
} // namespace Game
