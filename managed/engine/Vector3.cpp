#include "managed/engine/Vector3.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Vector3) {}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector3IndexMessage[] = "Vector3 component index must be 0, 1 or 2";
constexpr float Vector3::*kVector3Components[] = {&Vector3::x, &Vector3::y, &Vector3::z};
} // namespace

float Vector3::GetComponent(int32_t index) const
{
    return this->*valuetypes::ComponentMember(kVector3Components, index, kVector3IndexMessage);
}

void Vector3::SetComponent(int32_t index, float value)
{
    this->*valuetypes::ComponentMember(kVector3Components, index, kVector3IndexMessage) = value;
}

pravix::String* Vector3::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1}, {2:F1})", {x, y, z});
}

bool Vector3::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Vector3*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && valuetypes::ComponentsEqual(*this, *o, kVector3Components);
}
} // namespace TessalyEngine
