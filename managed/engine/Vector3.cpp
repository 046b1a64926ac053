#include "managed/engine/Vector3.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Vector3, "TessalyEngine.dll", "TessalyEngine", "Vector3")
{
    c.Field("x", &TessalyEngine::Vector3::x);
    c.Field("y", &TessalyEngine::Vector3::y);
    c.Field("z", &TessalyEngine::Vector3::z);
}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector3IndexMessage[] = "Vector3 component index must be 0, 1 or 2";
}

float Vector3::GetComponent(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector3IndexMessage);
    }
}

void Vector3::SetComponent(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    case 2:
        z = value;
        break;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector3IndexMessage);
    }
}

pravix::String* Vector3::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1}, {2:F1})", {x, y, z});
}

bool Vector3::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Vector3*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z);
}
} // namespace TessalyEngine
