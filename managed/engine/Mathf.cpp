#include "managed/engine/Mathf.h"

#include <bit>
#include <cmath>
#include <limits>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/InternalCalls/ValueTypeCalls.h"
#include "managed/engine/MathfConstants.h"

namespace TessalyEngine
{
namespace
{
// Truncation towards zero with one defined answer, the most negative integer, where C++ leaves it open.
int32_t TruncateToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double RoundHalfToEven(float f)
{
    const double value = f;
    double integer = 0.0;
    const double fraction = std::modf(value, &integer);
    if (value >= 0.0)
    {
        if (fraction == 0.5)
            return std::fmod(integer, 2.0) == 0.0 ? integer : integer + 1.0;
        return std::floor(value + 0.5);
    }
    if (fraction == -0.5)
        return std::fmod(integer, 2.0) == 0.0 ? integer : integer - 1.0;
    return std::ceil(value - 0.5);
}
} // namespace

float Mathf::Epsilon()
{
    static const float epsilon =
        MathfConstants::FlushToZero() ? MathfConstants::SmallestNormal() : MathfConstants::SmallestDenormal();
    return epsilon;
}

float Mathf::SineOf(float f)
{
    return static_cast<float>(std::sin(static_cast<double>(f)));
}

float Mathf::CosineOf(float f)
{
    return static_cast<float>(std::cos(static_cast<double>(f)));
}

float Mathf::ArcSineOf(float f)
{
    return static_cast<float>(std::asin(static_cast<double>(f)));
}

float Mathf::ArcCosineOf(float f)
{
    return static_cast<float>(std::acos(static_cast<double>(f)));
}

float Mathf::ArcTangent2Of(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float Mathf::SquareRootOf(float f)
{
    return std::sqrt(f);
}

float Mathf::AbsFloat(float f)
{
    return std::bit_cast<float>(std::bit_cast<uint32_t>(f) & 0x7FFFFFFFu);
}

int32_t Mathf::AbsInt(int32_t value)
{
    // Negated on unsigned bits, so the most negative value comes back unchanged instead of overflowing.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float Mathf::MinOf(pravix::Array<float>* values)
{
    if (values == nullptr)
        pravix::ThrowNullReference();
    const int32_t count = values->Length();
    if (count == 0)
        return 0.0f;
    float result = (*values)[0];
    for (int32_t i = 1; i < count; i++)
        if ((*values)[i] < result)
            result = (*values)[i];
    return result;
}

float Mathf::MaxOf(pravix::Array<float>* values)
{
    if (values == nullptr)
        pravix::ThrowNullReference();
    const int32_t count = values->Length();
    if (count == 0)
        return 0.0f;
    float result = (*values)[0];
    for (int32_t i = 1; i < count; i++)
        if ((*values)[i] > result)
            result = (*values)[i];
    return result;
}

float Mathf::PowerOf(float f, float p)
{
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

float Mathf::LogOf(float f)
{
    return static_cast<float>(std::log(static_cast<double>(f)));
}

float Mathf::LogOf(float f, float base)
{
    const double quotient = std::log(static_cast<double>(f)) / std::log(static_cast<double>(base));
    return quotient == 0.0 ? 0.0f : static_cast<float>(quotient);
}

float Mathf::CeilValue(float f)
{
    return std::ceil(f);
}

float Mathf::FloorValue(float f)
{
    return std::floor(f);
}

float Mathf::RoundValue(float f)
{
    return static_cast<float>(RoundHalfToEven(f));
}

int32_t Mathf::CeilToInteger(float f)
{
    return TruncateToInt32(std::ceil(static_cast<double>(f)));
}

int32_t Mathf::FloorToInteger(float f)
{
    return TruncateToInt32(std::floor(static_cast<double>(f)));
}

int32_t Mathf::RoundToInteger(float f)
{
    return TruncateToInt32(RoundHalfToEven(f));
}

float Mathf::Interpolate(float a, float b, float t)
{
    return (b - a) * ClampUnit(t) + a;
}

float Mathf::StepTowards(float current, float target, float maxDelta)
{
    if (AbsFloat(target - current) <= maxDelta)
        return target;
    return current + SignOf(target - current) * maxDelta;
}

bool Mathf::NearlyEqual(float a, float b)
{
    return AbsFloat(b - a) < MaxOf(1e-6f * MaxOf(AbsFloat(a), AbsFloat(b)), Epsilon() * 8.0f);
}

float Mathf::SmoothFollow(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime)
{
    smoothTime = MaxOf(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (((1.0f + x) + x * (x * 0.48f)) + x * (x * (x * 0.235f)));
    float change = current - target;
    const float savedTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = change < -maxChange ? -maxChange : (change > maxChange ? maxChange : change);
    const float movedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    float output = movedTarget + (change + temp) * decay;
    if ((savedTarget - current > 0.0f) == (output > savedTarget))
    {
        output = savedTarget;
        // output equals the target here, so the velocity is zero; without a time step the quotient
        // would be 0/0.
        velocity = deltaTime != 0.0f ? (output - savedTarget) / deltaTime : 0.0f;
    }
    else
    {
        velocity = (velocity - omega * temp) * decay;
    }
    return output;
}

float Mathf::SmoothFollowAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime)
{
    return SmoothFollow(current, current + AngleDifference(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Wrap(float t, float length)
{
    return t - std::floor(t / length) * length;
}

float Mathf::InverseInterpolate(float a, float b, float value)
{
    if (a != b)
        return ClampUnit((value - a) / (b - a));
    return 0.0f;
}

float Mathf::AngleDifference(float current, float target)
{
    float difference = Wrap(target - current, 360.0f);
    if (difference > 180.0f)
        difference -= 360.0f;
    return difference;
}

float Mathf::GammaToLinearSpace(float value)
{
    return InternalCalls::MathfGammaToLinearSpace(value);
}

float Mathf::LinearToGammaSpace(float value)
{
    return InternalCalls::MathfLinearToGammaSpace(value);
}
} // namespace TessalyEngine
