#include "managed/engine/Vector2.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Vector2) {}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector2IndexMessage[] = "Vector2 component index must be 0 or 1";
constexpr float Vector2::*kVector2Components[] = {&Vector2::x, &Vector2::y};
} // namespace

float Vector2::GetComponent(int32_t index) const
{
    return this->*valuetypes::ComponentMember(kVector2Components, index, kVector2IndexMessage);
}

void Vector2::SetComponent(int32_t index, float value)
{
    this->*valuetypes::ComponentMember(kVector2Components, index, kVector2IndexMessage) = value;
}

pravix::String* Vector2::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1})", {x, y});
}

bool Vector2::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Vector2*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && valuetypes::ComponentsEqual(*this, *o, kVector2Components);
}
} // namespace TessalyEngine
