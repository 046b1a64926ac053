#include "managed/game/input/touch/HelmTouchControl.h"

#include <cmath>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmTouchControl, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

Vector2 HelmTouchControl::SnapTo(Vector2 vector, int32_t directions)
{
    if (directions == 0)
        return vector;
    return SnapTo(vector, 360.0f / static_cast<float>(directions));
}

Vector2 HelmTouchControl::SnapTo(Vector2 vector, float stepAngle)
{
    const float angle = Vector2::AngleBetween(Vector2::UpAxis(), vector);
    if (angle < stepAngle * 0.5f)
        return Vector2(0.0f, vector.GetLength());
    if (angle > 180.0f - stepAngle * 0.5f)
        return Vector2(0.0f, -vector.GetLength());
    // The default rounding mode of nearbyint takes halves to the even step.
    const float step = std::nearbyint(angle / stepAngle);
    const float turn = step * stepAngle - angle;
    const Vector3 point(vector.x, vector.y, 0.0f);
    const Vector3 axis = Vector3::CrossProduct(Vector3(0.0f, 1.0f, 0.0f), point);
    const Vector3 turned =
        TessalyEngine::Quaternion::RotateVector(TessalyEngine::Quaternion::AngleAxis(turn, axis), point);
    return Vector2(turned.x, turned.y);
}
} // namespace Game
