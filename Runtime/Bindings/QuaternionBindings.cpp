#include "Runtime/Bindings/QuaternionBindings.h"

#include <cmath>

#include "Runtime/Core/Math/MathUtility.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace
{
static_assert(sizeof(Quaternionf) == sizeof(TessalyEngine::Quaternion) &&
              sizeof(Vector3f) == sizeof(TessalyEngine::Vector3));

Quaternionf Native(const TessalyEngine::Quaternion& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

TessalyEngine::Quaternion Managed(const Quaternionf& q)
{
    return TessalyEngine::Quaternion(q.x, q.y, q.z, q.w);
}
} // namespace

void QuaternionAngleAxis(float angle, TessalyEngine::Vector3* axis, TessalyEngine::Quaternion* result)
{
    const float length = std::sqrt((axis->x * axis->x + axis->y * axis->y) + axis->z * axis->z);
    if (!(length > 1e-6f))
    {
        *result = TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    const float half = ((angle / 360.0f) * 2.0f * kPI) * 0.5f;
    float sine = 0.0f;
    float cosine = 0.0f;
    ::sincosf(half, &sine, &cosine);
    const float s = sine / length;
    *result = TessalyEngine::Quaternion(axis->x * s, axis->y * s, axis->z * s, cosine);
}

void QuaternionSlerp(TessalyEngine::Quaternion* a, TessalyEngine::Quaternion* b, float t,
                     TessalyEngine::Quaternion* result)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    *result = Managed(Slerp(Native(*a), Native(*b), t));
}

void QuaternionInverse(TessalyEngine::Quaternion* q, TessalyEngine::Quaternion* result)
{
    *result = TessalyEngine::Quaternion(-q->x, -q->y, -q->z, q->w);
}

void QuaternionToEulerRad(TessalyEngine::Quaternion* q, TessalyEngine::Vector3* result)
{
    Quaternionf unit = Native(*q);
    const float length = std::sqrt(((unit.x * unit.x + unit.y * unit.y) + unit.z * unit.z) + unit.w * unit.w);
    if (length < 1e-5f)
        unit = Quaternionf::Identity();
    else
        unit = Quaternionf(unit.x / length, unit.y / length, unit.z / length, unit.w / length);
    const Vector3f euler = QuaternionToEuler(unit, kOrderZXY);
    *result = TessalyEngine::Vector3(euler.x, euler.y, euler.z);
}

void QuaternionFromEulerRad(TessalyEngine::Vector3* euler, TessalyEngine::Quaternion* result)
{
    *result = Managed(EulerToQuaternion(Vector3f(euler->x, euler->y, euler->z), kOrderZXY));
}
