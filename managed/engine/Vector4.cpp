#include "managed/engine/Vector4.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Vector4, "TessalyEngine.dll", "TessalyEngine", "Vector4")
{
    c.Field("x", &TessalyEngine::Vector4::x);
    c.Field("y", &TessalyEngine::Vector4::y);
    c.Field("z", &TessalyEngine::Vector4::z);
    c.Field("w", &TessalyEngine::Vector4::w);
}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector4IndexMessage[] = "Vector4 component index must be 0 to 3";
}

float Vector4::GetComponent(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector4IndexMessage);
    }
}

void Vector4::SetComponent(int32_t index, float value)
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
    case 3:
        w = value;
        break;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector4IndexMessage);
    }
}

pravix::String* Vector4::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}

bool Vector4::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Vector4*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z) && FloatEquals(w, o->w);
}
} // namespace TessalyEngine
