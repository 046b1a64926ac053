#include "managed/game/tween/TweenPathSpline.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TweenPathSpline, pravix::Object) {}

namespace Game
{
using TessalyEngine::Vector3;

TweenPathSpline::TweenPathSpline(pravix::Array<Vector3>* controlPoints)
    : points(pravix::Array<Vector3>::New(controlPoints->Length()))
{
    for (int32_t i = 0; i < controlPoints->Length(); i++)
        points->Data()[i] = controlPoints->Data()[i];
}

Vector3 TweenPathSpline::PointAt(float t) const
{
    return PointAt(points->Data(), points->Length(), t);
}

Vector3 TweenPathSpline::PointAt(const Vector3* controlPoints, int32_t count, float t)
{
    const int32_t sections = count - 3;
    // Before 0 the first section and past 1 the last goes on.
    const int32_t section = TessalyEngine::Mathf::ClampRange(
        static_cast<int32_t>(TessalyEngine::Mathf::FloorValue(t * static_cast<float>(sections))), 0, sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vector3 a = controlPoints[section];
    const Vector3 b = controlPoints[section + 1];
    const Vector3 c = controlPoints[section + 2];
    const Vector3 d = controlPoints[section + 3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    auto axis = [&](float pa, float pb, float pc, float pd)
    {
        return 0.5f * ((-pa + 3.0f * pb - 3.0f * pc + pd) * u3 + (2.0f * pa - 5.0f * pb + 4.0f * pc - pd) * u2 +
                       (-pa + pc) * u + 2.0f * pb);
    };
    return Vector3(axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z));
}
} // namespace Game
