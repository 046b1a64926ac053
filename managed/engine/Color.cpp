#include "managed/engine/Color.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Color) {}

namespace TessalyEngine
{
pravix::String* Color::ToString() const
{
    return valuetypes::FormatFloats("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {r, g, b, a});
}

bool Color::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Color*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(r, o->r) && FloatEquals(g, o->g) && FloatEquals(b, o->b) && FloatEquals(a, o->a);
}

Color Color::GetLinear() const
{
    return Color(Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a);
}

Color Color::GetGamma() const
{
    return Color(Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a);
}
} // namespace TessalyEngine
