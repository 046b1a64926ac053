#include "managed/engine/Quaternion.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ValueTypeCalls.h"

ENGINE_VALUE_TYPE(Quaternion) {}

namespace TessalyEngine
{
Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    Quaternion result;
    InternalCalls::QuaternionAngleAxis(angle, &axis, &result);
    return result;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    Quaternion result;
    InternalCalls::QuaternionSlerp(&a, &b, t, &result);
    return result;
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    Quaternion result;
    InternalCalls::QuaternionInverse(&q, &result);
    return result;
}

Vector3 Quaternion::Internal_ToEulerRad(Quaternion q)
{
    Vector3 result;
    InternalCalls::QuaternionToEulerRad(&q, &result);
    return result;
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    Quaternion result;
    InternalCalls::QuaternionFromEulerRad(&euler, &result);
    return result;
}

Vector3 Quaternion::GetEulerAngles() const
{
    return WrapEulerDegrees(Vector3::MulScalar(Internal_ToEulerRad(*this), 57.29578f));
}

float Quaternion::WrapEulerDegree(float c)
{
    if (c < -0.005729578f)
        return c + 360.0f;
    if (c > 359.99426f)
        return c - 360.0f;
    return c;
}

Vector3 Quaternion::WrapEulerDegrees(Vector3 degrees)
{
    return Vector3(WrapEulerDegree(degrees.x), WrapEulerDegree(degrees.y), WrapEulerDegree(degrees.z));
}

bool Quaternion::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Quaternion*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z) && FloatEquals(w, o->w);
}

pravix::String* Quaternion::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}
} // namespace TessalyEngine
