#include "managed/engine/Vector2.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Vector2, "TessalyEngine.dll", "TessalyEngine", "Vector2")
{
    c.Field("x", &TessalyEngine::Vector2::x);
    c.Field("y", &TessalyEngine::Vector2::y);
}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector2IndexMessage[] = "Vector2 component index must be 0 or 1";
}

float Vector2::GetComponent(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector2IndexMessage);
    }
}

void Vector2::SetComponent(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    default:
        valuetypes::ThrowIndexOutOfRange(kVector2IndexMessage);
    }
}

pravix::String* Vector2::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1})", {x, y});
}

bool Vector2::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Vector2*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && valuetypes::FloatEquals(x, o->x) && valuetypes::FloatEquals(y, o->y);
}
} // namespace TessalyEngine
