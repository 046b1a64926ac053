#include "managed/engine/Rect.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Rect) {}

namespace TessalyEngine
{
bool Rect::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Rect*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(width, o->width) &&
           FloatEquals(height, o->height);
}

pravix::String* Rect::ToString() const
{
    return valuetypes::FormatFloats("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", {x, y, width, height});
}
} // namespace TessalyEngine
