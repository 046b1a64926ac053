#include "managed/game/input/ui/HelmUtility.h"

#include <cmath>

#include "Platform/Pravix/File.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Gizmos.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Vector3.h"

namespace Game
{
namespace
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The unit circle in 15-degree steps clockwise from (0, 1) back to it, so 24 segments close the outline;
// rounded to four decimals, as the outlines have always been drawn.
constexpr int32_t kCirclePointCount = 25;
constexpr Vector2 kCirclePoints[kCirclePointCount] = {
    {0.0f, 1.0f},         {0.2588f, 0.9659f},  {0.5f, 0.866f},       {0.7071f, 0.7071f},   {0.866f, 0.5f},
    {0.9659f, 0.2588f},   {1.0f, 0.0f},        {0.9659f, -0.2588f},  {0.866f, -0.5f},      {0.7071f, -0.7071f},
    {0.5f, -0.866f},      {0.2588f, -0.9659f}, {0.0f, -1.0f},        {-0.2588f, -0.9659f}, {-0.5f, -0.866f},
    {-0.7071f, -0.7071f}, {-0.866f, -0.5f},    {-0.9659f, -0.2588f}, {-1.0f, 0.0f},        {-0.9659f, 0.2588f},
    {-0.866f, 0.5f},      {-0.7071f, 0.7071f}, {-0.5f, 0.866f},      {-0.2588f, 0.9659f},  {0.0f, 1.0f},
};

void DrawOutline(Vector2 centre, Vector2 scale)
{
    for (int32_t i = 0; i + 1 < kCirclePointCount; i++)
    {
        const Vector2 from = Vector2::Add(Vector2::MultiplyComponents(kCirclePoints[i], scale), centre);
        const Vector2 to = Vector2::Add(Vector2::MultiplyComponents(kCirclePoints[i + 1], scale), centre);
        TessalyEngine::Gizmos::DrawLine(Vector3(from.x, from.y), Vector3(to.x, to.y));
    }
}
} // namespace

float HelmUtility::DeadZoneValue(float value, float lower, float upper)
{
    if (value >= 0.0f)
    {
        if (value < lower)
            return 0.0f;
        if (value > upper)
            return 1.0f;
        return (value - lower) / (upper - lower);
    }
    if (value > -lower)
        return 0.0f;
    if (value < -upper)
        return -1.0f;
    return (value + lower) / (upper - lower);
}

Vector2 HelmUtility::RadialDeadZone(Vector2 v, float lower, float upper)
{
    return Vector2::MulScalar(v.GetNormalised(), Mathf::InverseInterpolate(lower, upper, v.GetLength()));
}

Vector2 HelmUtility::RadialDeadZone(float x, float y, float lower, float upper)
{
    return RadialDeadZone(Vector2(x, y), lower, upper);
}

float HelmUtility::SmoothValue(float thisValue, float lastValue, float deltaTime, float sensitivity)
{
    if (Abs(sensitivity - 1.0f) <= kEpsilon)
        return thisValue;
    const float start = Mathf::SignOf(thisValue) == Mathf::SignOf(lastValue) ? lastValue : 0.0f;
    return Mathf::StepTowards(start, thisValue, deltaTime * sensitivity * 100.0f);
}

float HelmUtility::ValueFromSides(float negativeSide, float positiveSide)
{
    const float n = Abs(negativeSide);
    const float p = Abs(positiveSide);
    if (NearlyEqual(n, p))
        return 0.0f;
    return n > p ? -n : p;
}

float HelmUtility::ValueFromSidesWithInvert(float negativeSide, float positiveSide, bool invert)
{
    return invert ? ValueFromSides(positiveSide, negativeSide) : ValueFromSides(negativeSide, positiveSide);
}

float HelmUtility::ThresholdSign(float value, float threshold)
{
    if (value < -threshold)
        return -1.0f;
    return value > threshold ? 1.0f : 0.0f;
}

float HelmUtility::VectorToAngle(float x, float y)
{
    if (Abs(x) <= kEpsilon && Abs(y) <= kEpsilon)
        return 0.0f;
    return NormalizeAngle(std::atan2(x, y) * 57.29578f);
}

float HelmUtility::NormalizeAngle(float degrees)
{
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees > 360.0f)
        degrees -= 360.0f;
    return degrees;
}

TessalyEngine::Color HelmUtility::MoveColorTowards(TessalyEngine::Color current, TessalyEngine::Color target,
                                                   float maxDelta)
{
    return TessalyEngine::Color(
        Mathf::StepTowards(current.r, target.r, maxDelta), Mathf::StepTowards(current.g, target.g, maxDelta),
        Mathf::StepTowards(current.b, target.b, maxDelta), Mathf::StepTowards(current.a, target.a, maxDelta));
}

float HelmUtility::Min(float a, float b, float c, float d)
{
    const float first = a < b ? a : b;
    const float second = c < d ? c : d;
    return first < second ? first : second;
}

float HelmUtility::Max(float a, float b, float c, float d)
{
    const float first = a > b ? a : b;
    const float second = c > d ? c : d;
    return first > second ? first : second;
}

void HelmUtility::GizmoCircle(Vector2 centre, float radius)
{
    DrawOutline(centre, Vector2(radius, radius));
}

void HelmUtility::GizmoCircle(Vector2 centre, float radius, TessalyEngine::Color color)
{
    TessalyEngine::Gizmos::SetColor(color);
    GizmoCircle(centre, radius);
}

void HelmUtility::GizmoOval(Vector2 centre, Vector2 size)
{
    DrawOutline(centre, Vector2::DivScalar(size, 2.0f));
}

void HelmUtility::GizmoOval(Vector2 centre, Vector2 size, TessalyEngine::Color color)
{
    TessalyEngine::Gizmos::SetColor(color);
    GizmoOval(centre, size);
}

void HelmUtility::GizmoRect(TessalyEngine::Rect rect)
{
    const Vector3 a(rect.GetXMin(), rect.GetYMin());
    const Vector3 b(rect.GetXMax(), rect.GetYMin());
    const Vector3 c(rect.GetXMax(), rect.GetYMax());
    const Vector3 d(rect.GetXMin(), rect.GetYMax());
    TessalyEngine::Gizmos::DrawLine(a, b);
    TessalyEngine::Gizmos::DrawLine(b, c);
    TessalyEngine::Gizmos::DrawLine(c, d);
    TessalyEngine::Gizmos::DrawLine(d, a);
}

void HelmUtility::GizmoRect(TessalyEngine::Rect rect, TessalyEngine::Color color)
{
    TessalyEngine::Gizmos::SetColor(color);
    GizmoRect(rect);
}

void HelmUtility::GizmoRect(Vector2 centre, Vector2 size)
{
    GizmoRect(TessalyEngine::Rect(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y));
}

void HelmUtility::GizmoRect(Vector2 centre, Vector2 size, TessalyEngine::Color color)
{
    TessalyEngine::Gizmos::SetColor(color);
    GizmoRect(centre, size);
}

pravix::String* HelmUtility::ReadTextFile(pravix::String* path)
{
    return pravix::File::ReadAllText(path);
}

bool HelmUtility::IsNotVisibleToCurrentCamera(TessalyEngine::GameObject* gameObject)
{
    // Outside rendering there is no current camera; reading its mask would raise in every gizmo pass.
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetCurrent();
    if (!TessalyEngine::Object::IsAlive(camera))
        return true;
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(gameObject->GetLayer()) & 31u);
    return (static_cast<uint32_t>(camera->GetCullingMask()) & layerBit) == 0;
}

void HelmUtility::WriteTextFile(pravix::String* path, pravix::String* text)
{
    pravix::File::WriteAllText(path, text);
}
} // namespace Game
