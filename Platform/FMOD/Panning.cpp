#include "Platform/FMOD/Panning.h"

#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kQuarterPi = 0.78539816339744831f;
constexpr float kSpeedOfSound = 340;

float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Minus(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vector& v)
{
    return std::sqrt(Dot(v, v));
}

float ConeGain(const Placed& source, const Vector& toListener, float distance)
{
    const float orientation = Length(source.coneOrientation);
    if (orientation <= 0 || distance <= 0 || source.coneOutside >= 360)
        return 1;
    const float cosine = Dot(source.coneOrientation, toListener) / (orientation * distance);
    // The cone angles are whole angles: the listener's angle off the axis counts twice.
    const float angle = 2 * std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * (180 / 3.14159265358979f);
    if (angle <= source.coneInside)
        return 1;
    if (angle >= source.coneOutside)
        return source.coneOutsideVolume;
    const float t = (angle - source.coneInside) / (source.coneOutside - source.coneInside);
    return 1 + t * (source.coneOutsideVolume - 1);
}
} // namespace

void PanGains(int sourcechannels, int outputchannels, float pan, float gain, float gains[2][kMaxChannelsPerSound])
{
    for (int c = 0; c < sourcechannels; ++c)
        gains[0][c] = gains[1][c] = 0;
    if (outputchannels == 1)
    {
        for (int c = 0; c < sourcechannels; ++c)
            gains[0][c] = gain / sourcechannels;
        return;
    }
    if (sourcechannels == 1)
    {
        const float angle = (pan + 1) * kQuarterPi;
        gains[0][0] = gain * std::cos(angle);
        gains[1][0] = gain * std::sin(angle);
        return;
    }
    const float left = pan > 0 ? 1 - pan : 1;
    const float right = pan < 0 ? 1 + pan : 1;
    const float fold = 1.0f / ((sourcechannels + 1) / 2);
    for (int c = 0; c < sourcechannels; ++c)
    {
        if (c % 2 == 0)
            gains[0][c] = gain * left * fold;
        else
            gains[1][c] = gain * right * fold;
    }
}

float Distance(const Placed& source, const Hearing& listener)
{
    return Length(Minus(source.position, listener.position));
}

float InverseRolloff(float distance, float mindistance, float maxdistance, float rolloffscale)
{
    const float clamped = std::fmin(std::fmax(distance, mindistance), maxdistance);
    if (clamped <= mindistance)
        return 1;
    return mindistance / (mindistance + rolloffscale * (clamped - mindistance));
}

Placement Place3D(const Placed& source, const Hearing& listener, float rolloffgain)
{
    const Vector offset = Minus(source.position, listener.position);
    const float distance = Length(offset);
    const Vector right = Cross(listener.up, listener.forward);
    const float rightLength = Length(right);
    float pan = distance > 0 && rightLength > 0 ? Dot(offset, right) / (distance * rightLength) : 0;
    pan *= 1 - source.spread / 360;

    const Vector toListener = {-offset.x, -offset.y, -offset.z};
    const float gain = rolloffgain * ConeGain(source, toListener, distance);

    float pitch = 1;
    const float doppler = listener.dopplerScale * source.dopplerLevel;
    if (doppler > 0 && distance > 0)
    {
        const float speed = kSpeedOfSound * listener.distanceFactor;
        const float towardListener = Dot(listener.velocity, offset) / distance;
        const float awayFromListener = Dot(source.velocity, offset) / distance;
        const float numerator = speed + doppler * towardListener;
        const float denominator = std::fmax(speed + doppler * awayFromListener, speed * 1e-3f);
        pitch = std::fmax(numerator, 0.0f) / denominator;
    }
    return {gain, pan, pitch};
}
} // namespace FMOD
