#include "managed/game/uitoolkit/math/KiteMath.h"

#include <cstdio>
#include <string>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Mathf.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Mathf;
using TessalyEngine::Quaternion;
using TessalyEngine::Rect;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
// Steps of the springs: whole milliseconds of at most one second.
int32_t SpringSteps(float deltaTime)
{
    return Mathf::RoundToInteger(Mathf::MinOf(deltaTime, 1.0f) * 1000.0f);
}

pravix::String* FormatHex(uint32_t value, int digits)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return pravix::String::FromUTF8(text);
}

int32_t PackChannel(float channel)
{
    return Mathf::ClampRange(Mathf::RoundToInteger(channel * 255.0f), 0, 255);
}
} // namespace

int32_t KiteMath::ClampIndex(int32_t value, int32_t count)
{
    if (value < 0)
        return 0;
    return value >= count ? count - 1 : value;
}

int32_t KiteMath::RepeatIndex(int32_t value, int32_t count)
{
    if (count < 1)
        return 0;
    const int32_t wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

float KiteMath::WrapAngle(float degrees)
{
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

float KiteMath::Fraction(float value)
{
    return value - static_cast<float>(static_cast<int32_t>(Mathf::FloorValue(value)));
}

float KiteMath::RotateTowards(float from, float to, float maxAngle)
{
    float diff = WrapAngle(to - from);
    if (maxAngle < Mathf::AbsFloat(diff))
        diff = maxAngle * Mathf::SignOf(diff);
    return from + diff;
}

int32_t KiteMath::HexDigitValue(char16_t digit)
{
    if (digit >= u'0' && digit <= u'9')
        return digit - u'0';
    if (digit >= u'A' && digit <= u'F')
        return digit - u'A' + 10;
    if (digit >= u'a' && digit <= u'f')
        return digit - u'a' + 10;
    return 15;
}

char16_t KiteMath::HexDigitChar(int32_t value)
{
    if (value > 15)
        return u'F';
    if (value >= 10)
        return static_cast<char16_t>(u'A' + value - 10);
    return static_cast<char16_t>(u'0' + value);
}

pravix::String* KiteMath::ToHex8(int32_t value)
{
    return FormatHex(static_cast<uint32_t>(value) & 0xFFu, 2);
}

pravix::String* KiteMath::ToHex24(int32_t value)
{
    return FormatHex(static_cast<uint32_t>(value) & 0xFFFFFFu, 6);
}

pravix::String* KiteMath::ToHex32(int32_t value)
{
    return FormatHex(static_cast<uint32_t>(value), 8);
}

int32_t KiteMath::ColorToInt(Color color)
{
    const uint32_t packed =
        (static_cast<uint32_t>(PackChannel(color.r)) << 24) | (static_cast<uint32_t>(PackChannel(color.g)) << 16) |
        (static_cast<uint32_t>(PackChannel(color.b)) << 8) | static_cast<uint32_t>(PackChannel(color.a));
    return static_cast<int32_t>(packed);
}

Color KiteMath::IntToColor(int32_t value)
{
    constexpr float kInverse255 = 0.003921569f;
    const uint32_t bits = static_cast<uint32_t>(value);
    return Color(static_cast<float>(bits >> 24) * kInverse255, static_cast<float>((bits >> 16) & 0xFFu) * kInverse255,
                 static_cast<float>((bits >> 8) & 0xFFu) * kInverse255, static_cast<float>(bits & 0xFFu) * kInverse255);
}

pravix::String* KiteMath::IntToBinaryText(int32_t value, int32_t digits)
{
    std::u16string text;
    for (int32_t i = digits; i >= 1; --i)
    {
        if (i == 24 || i == 16 || i == 8)
            text.push_back(u' ');
        const bool set = i <= 32 && ((static_cast<uint32_t>(value) >> (i - 1)) & 1u) != 0;
        text.push_back(set ? u'1' : u'0');
    }
    return pravix::String::FromUTF16(text);
}

Rect KiteMath::ToTexCoords(Rect pixels, int32_t width, int32_t height)
{
    if (width == 0 || height == 0)
        return pixels;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Rect result;
    result.SetXMin(pixels.GetXMin() / w);
    result.SetXMax(pixels.GetXMax() / w);
    result.SetYMin(1.0f - pixels.GetYMax() / h);
    result.SetYMax(1.0f - pixels.GetYMin() / h);
    return result;
}

Rect KiteMath::ToPixels(Rect texCoords, int32_t width, int32_t height, bool round)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Rect result;
    result.SetXMin(w * texCoords.GetXMin());
    result.SetXMax(w * texCoords.GetXMax());
    result.SetYMin(h * (1.0f - texCoords.GetYMax()));
    result.SetYMax(h * (1.0f - texCoords.GetYMin()));
    if (round)
    {
        result.SetXMin(Mathf::RoundValue(result.GetXMin()));
        result.SetXMax(Mathf::RoundValue(result.GetXMax()));
        result.SetYMin(Mathf::RoundValue(result.GetYMin()));
        result.SetYMax(Mathf::RoundValue(result.GetYMax()));
    }
    return result;
}

Rect KiteMath::SnapRectToPixels(Rect rect)
{
    rect.SetXMin(Mathf::RoundValue(rect.GetXMin()));
    rect.SetYMin(Mathf::RoundValue(rect.GetYMin()));
    rect.SetXMax(Mathf::RoundValue(rect.GetXMax()));
    rect.SetYMax(Mathf::RoundValue(rect.GetYMax()));
    return rect;
}

Rect KiteMath::SnapTexCoords(Rect texCoords, int32_t width, int32_t height)
{
    return ToTexCoords(SnapRectToPixels(ToPixels(texCoords, width, height, true)), width, height);
}

Vector2 KiteMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
{
    Vector2 offset;
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        float lowArea = minArea.GetComponent(axis);
        float highArea = maxArea.GetComponent(axis);
        const float low = minRect.GetComponent(axis);
        const float high = maxRect.GetComponent(axis);
        const float content = high - low;
        const float area = highArea - lowArea;
        if (content > area)
        {
            const float diff = content - area;
            lowArea -= diff;
            highArea += diff;
        }
        float shift = 0.0f;
        if (low < lowArea)
            shift += lowArea - low;
        if (high > highArea)
            shift -= high - highArea;
        offset.SetComponent(axis, shift);
    }
    return offset;
}

float KiteMath::SpringLerp(float strength, float deltaTime)
{
    return SpringLerp(0.0f, 1.0f, strength, deltaTime);
}

float KiteMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t steps = SpringSteps(deltaTime);
    const float step = strength * 0.001f;
    for (int32_t i = 0; i < steps; ++i)
        from = Mathf::Interpolate(from, to, step);
    return from;
}

Vector2 KiteMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
{
    return Vector2::Interpolate(from, to, SpringLerp(strength, deltaTime));
}

Vector3 KiteMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
{
    return Vector3::Interpolate(from, to, SpringLerp(strength, deltaTime));
}

Quaternion KiteMath::SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime)
{
    return Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

namespace
{
// How far a unit velocity travels while it decays, and what is left of it. Without strength nothing
// decays and the distance is the step count, the limit of (d - 1) / ln m as m goes to 1.
void DampenFactors(float strength, float deltaTime, float& travelled, float& remaining)
{
    const int32_t steps = SpringSteps(deltaTime);
    const float m = 1.0f + strength * -0.001f;
    remaining = Mathf::PowerOf(m, static_cast<float>(steps));
    const float lnm = Mathf::LogOf(m);
    travelled = lnm == 0.0f ? static_cast<float>(steps) : (remaining - 1.0f) / lnm;
}

template <class Vector> Vector Dampened(Vector& velocity, float strength, float deltaTime)
{
    float travelled = 0.0f;
    float remaining = 0.0f;
    DampenFactors(strength, deltaTime, travelled, remaining);
    const Vector offset = Vector::MulScalar(velocity, travelled);
    velocity = Vector::MulScalar(velocity, remaining);
    return Vector::MulScalar(offset, 0.06f);
}
} // namespace

Vector3 KiteMath::SpringDampen(Vector3& velocity, float strength, float deltaTime)
{
    return Dampened(velocity, strength, deltaTime);
}

Vector2 KiteMath::SpringDampen(Vector2& velocity, float strength, float deltaTime)
{
    return Dampened(velocity, strength, deltaTime);
}

float KiteMath::DistancePointToSegment(Vector2 point, Vector2 a, Vector2 b)
{
    const Vector2 ab = Vector2::Sub(b, a);
    const float l = ab.GetSquaredLength();
    if (l == 0.0f)
        return Vector2::Sub(point, a).GetLength();
    const float t = Vector2::DotProduct(Vector2::Sub(point, a), ab) / l;
    if (t < 0.0f)
        return Vector2::Sub(point, a).GetLength();
    if (t > 1.0f)
        return Vector2::Sub(point, b).GetLength();
    return Vector2::Sub(point, Vector2::Add(a, Vector2::MulScalar(ab, t))).GetLength();
}

float KiteMath::DistanceToRectangle(pravix::Array<Vector2>* screenPoints, Vector2 point)
{
    if (screenPoints == nullptr)
        pravix::ThrowNullReference();
    pravix::Array<Vector2>& p = *screenPoints;
    bool inside = false;
    for (int32_t i = 0, j = 4; i < 5; j = i++)
    {
        const Vector2 a = p[i % 4];
        const Vector2 b = p[j % 4];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside)
        return 0.0f;
    float dist = -1.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        const float d = DistancePointToSegment(point, p[i], p[(i + 1) % 4]);
        if (d < dist || dist < 0.0f)
            dist = d;
    }
    return dist;
}

float KiteMath::DistanceToRectangle(pravix::Array<Vector3>* worldPoints, Vector2 point, TessalyEngine::Camera* camera)
{
    if (worldPoints == nullptr || camera == nullptr)
        pravix::ThrowNullReference();
    auto* screenPoints = pravix::Array<Vector2>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 screen = camera->WorldToScreenPoint((*worldPoints)[i]);
        (*screenPoints)[i] = Vector2(screen.x, screen.y);
    }
    return DistanceToRectangle(screenPoints, point);
}
} // namespace Game
