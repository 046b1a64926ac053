#include "Runtime/ParticleSystem/Renderer/ScreenSpaceLine.h"

#include <algorithm>
#include <cmath>

// Named apart from the other renderer units' helpers, which share the unity build.
namespace screenline
{
namespace
{
constexpr float kMinCoordinate = 0.01f;
constexpr float kMaxJointLength = 4;

// Keeps a coordinate away from zero with its sign, so the view ray never vanishes.
float AwayFromZero(float value)
{
    return value < 0 ? std::min(value, -kMinCoordinate) : std::max(value, kMinCoordinate);
}

ScreenSpaceLine::Side Normalized(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    return length > 0 ? ScreenSpaceLine::Side{x / length, y / length} : ScreenSpaceLine::Side{0, 0};
}
} // namespace
} // namespace screenline

using namespace screenline;

void BuildScreenSpaceLine(ScreenSpaceLine& line, const Vector3f* points, size_t count, const Matrix4x4f& toCamera)
{
    line.pointCount = count;
    float total = 0;
    for (size_t j = 0; j < count; ++j)
    {
        const Vector3f& p = points[j];
        line.points[j] = Vector3f(
            toCamera.Get(0, 0) * p.x + toCamera.Get(0, 1) * p.y + toCamera.Get(0, 2) * p.z + toCamera.Get(0, 3),
            toCamera.Get(1, 0) * p.x + toCamera.Get(1, 1) * p.y + toCamera.Get(1, 2) * p.z + toCamera.Get(1, 3),
            toCamera.Get(2, 0) * p.x + toCamera.Get(2, 1) * p.y + toCamera.Get(2, 2) * p.z + toCamera.Get(2, 3));
        line.distances[j] = j == 0 ? 0 : Magnitude(line.points[j - 1] - line.points[j]);
        total += line.distances[j];
        if (j == 0)
            continue;
        const Vector3f c = line.points[j];
        const Vector3f eye(AwayFromZero(c.x), AwayFromZero(c.y), AwayFromZero(c.z));
        const float d = line.distances[j];
        const Vector3f direction = d > 0 ? (line.points[j - 1] - c) / d : Vector3f(0, 0, 0);
        const Vector3f across = Cross(eye, direction);
        line.sides[j] = Normalized(across.x, across.y);
    }
    line.totalLength = std::max(total, 1e-6f);
    // The joint of an inner point is the mitre of the two sides it meets, reaching the ribbon's edges
    // where they cross; sharp turns would throw it far out, so it is held to four half widths.
    for (size_t j = 1; j + 1 < count; ++j)
    {
        const ScreenSpaceLine::Side a{-line.sides[j].x, -line.sides[j].y};
        const ScreenSpaceLine::Side b{-line.sides[j + 1].x, -line.sides[j + 1].y};
        ScreenSpaceLine::Side mitre = Normalized(a.x + b.x, a.y + b.y);
        if (mitre.x == 0 && mitre.y == 0)
            mitre = a;
        const float cosine = mitre.x * a.x + mitre.y * a.y;
        float scale = std::fabs(cosine) > 1.0f / kMaxJointLength ? 1.0f / cosine : kMaxJointLength;
        scale = std::clamp(scale, -kMaxJointLength, kMaxJointLength);
        line.joints[j - 1] = {mitre.x * scale, mitre.y * scale};
    }
}
