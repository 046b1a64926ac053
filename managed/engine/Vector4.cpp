#include "managed/engine/Vector4.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Vector4) {}

namespace TessalyEngine
{
namespace
{
constexpr const char kVector4IndexMessage[] = "Vector4 component index must be 0 to 3";
constexpr float Vector4::*kVector4Components[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
} // namespace

float Vector4::GetComponent(int32_t index) const
{
    return this->*valuetypes::ComponentMember(kVector4Components, index, kVector4IndexMessage);
}

void Vector4::SetComponent(int32_t index, float value)
{
    this->*valuetypes::ComponentMember(kVector4Components, index, kVector4IndexMessage) = value;
}

pravix::String* Vector4::ToString() const
{
    return valuetypes::FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}

bool Vector4::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Vector4*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && valuetypes::ComponentsEqual(*this, *o, kVector4Components);
}
} // namespace TessalyEngine
