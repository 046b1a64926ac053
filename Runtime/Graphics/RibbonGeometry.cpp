#include "Runtime/Graphics/RibbonGeometry.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>

namespace ribbondetail
{
constexpr float kMaximumSlope = 100000.0f;
constexpr float kParallelSlopes = 0.00001f;
constexpr float kMinimumComponent = 0.01f;
constexpr float kMaximumJointLength = 4.0f;

__m128 TransformPoint(const Matrix4x4f& m, const float* p)
{
    const float* c = m.GetPtr();
    __m128 result = _mm_loadu_ps(c + 12);
    result = _mm_add_ps(result, _mm_mul_ps(_mm_loadu_ps(c), _mm_set1_ps(p[0])));
    result = _mm_add_ps(result, _mm_mul_ps(_mm_loadu_ps(c + 4), _mm_set1_ps(p[1])));
    return _mm_add_ps(result, _mm_mul_ps(_mm_loadu_ps(c + 8), _mm_set1_ps(p[2])));
}

// 1 / sqrt(x) from the hardware estimate, refined twice; 0 for 0, so zero vectors stay zero.
float ReciprocalSqrt(float x)
{
    if (!(x > 0.0f))
        return 0.0f;
    float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
    r = r * (1.5f - 0.5f * x * r * r);
    return r * (1.5f - 0.5f * x * r * r);
}

struct Direction
{
    float x, y, z, w;
    float LengthSquared() const { return x * x + y * y + z * z; }
};

Direction Difference(const float* from, const float* to)
{
    return {from[0] - to[0], from[1] - to[1], from[2] - to[2], from[3] - to[3]};
}

float AwayFromZero(float value)
{
    return std::signbit(value) ? std::min(value, -kMinimumComponent) : std::max(value, kMinimumComponent);
}

Vector2f Normalize(Vector2f v)
{
    const float scale = ReciprocalSqrt(v.x * v.x + v.y * v.y);
    return Vector2f(v.x * scale, v.y * scale);
}

Vector2f SideDirection(const Direction& d, const float* point, RibbonAlignment alignment)
{
    if (alignment == kRibbonAlignScreen)
        return Normalize(Vector2f(d.y, -d.x));
    const float ax = AwayFromZero(point[0]);
    const float ay = AwayFromZero(point[1]);
    const float az = AwayFromZero(point[2]);
    return Normalize(Vector2f(ay * d.z - az * d.y, az * d.x - ax * d.z));
}

// Bounded slopes: a vertical line has the bound, and a slope from 0 / 0 takes the lower one.
float ClampSlope(float slope)
{
    return _mm_cvtss_f32(
        _mm_min_ss(_mm_max_ss(_mm_set_ss(slope), _mm_set_ss(-kMaximumSlope)), _mm_set_ss(kMaximumSlope)));
}

float ClampToUnit(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}
} // namespace ribbondetail

void RibbonPrepare(RibbonWork& work, float totalLength[4], const Matrix4x4f& matrix, const float* sourcePoints)
{
    using namespace ribbondetail;
    const int count = work.count;
    if (count < 2)
        return;
    float* points = work.points;
    for (int i = 0; i < count; ++i)
        _mm_storeu_ps(points + 4 * i, TransformPoint(matrix, sourcePoints + 3 * i));

    float total = 0.0f;
    Direction lastUsable = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int j = 0; j < count; ++j)
    {
        const int k = std::max(j, 1);
        Direction d = Difference(points + 4 * (k - 1), points + 4 * k);
        const float lengthSquared = d.LengthSquared();
        const float length = j == 0 ? 0.0f : lengthSquared * ReciprocalSqrt(lengthSquared);
        work.segmentLengths[j] = length;
        total += length;
        if (lengthSquared < kRibbonMinimumLength)
        {
            const Direction next =
                k < count - 1 ? Difference(points + 4 * k, points + 4 * (k + 1)) : Direction{0.0f, 0.0f, 0.0f, 0.0f};
            d = next.LengthSquared() >= kRibbonMinimumLength ? next : lastUsable;
        }
        else
        {
            lastUsable = d;
        }
        work.sides[j] = SideDirection(d, points + 4 * j, work.alignment);
    }

    for (int i = 0; i + 2 < count; ++i)
    {
        Vector2f m = RibbonJointOffset(-work.sides[i + 1], -work.sides[i + 2]);
        const float lengthSquared = m.x * m.x + m.y * m.y;
        if (lengthSquared > kMaximumJointLength * kMaximumJointLength)
            m *= kMaximumJointLength * ReciprocalSqrt(lengthSquared);
        work.joints[i] = m;
    }

    total = std::max(total, kRibbonMinimumLength);
    std::fill(totalLength, totalLength + 4, total);
}

Vector2f RibbonJointOffset(Vector2f a, Vector2f b)
{
    using namespace ribbondetail;
    const float slopeA = ClampSlope(a.x / -a.y);
    const float slopeB = ClampSlope(-b.x / b.y);
    if (std::fabs(slopeA - slopeB) < kParallelSlopes)
        return a;
    const float interceptA = a.y - slopeA * a.x;
    const float interceptB = b.y - slopeB * b.x;
    const float x = (interceptB - interceptA) / (slopeA - slopeB);
    const Vector2f meet(x, interceptA + slopeA * x);
    const Vector2f difference = a - b;
    const Vector2f sum = a + b;
    const float weight = std::min(ClampToUnit((difference.x * difference.x + difference.y * difference.y) * 50.0f),
                                  ClampToUnit((sum.x * sum.x + sum.y * sum.y) * 50.0f));
    return a + (meet - a) * weight;
}

void RibbonEmitVertex(RibbonVertex*& cursor, const Matrix4x4f& matrix, const float point[3], ColorRGBA32 color, float u,
                      float v)
{
    float position[4];
    _mm_storeu_ps(position, ribbondetail::TransformPoint(matrix, point));
    *cursor = RibbonVertex{position[0], position[1], position[2], color, u, v};
    ++cursor;
}
