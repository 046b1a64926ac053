#include "managed/engine/Bounds.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"

ENGINE_VALUE_TYPE(Bounds) {}

namespace TessalyEngine
{
bool Bounds::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Bounds*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && center.EqualsObject(pravix::BoxValue(o->center)) &&
           extents.EqualsObject(pravix::BoxValue(o->extents));
}

pravix::String* Bounds::ToString() const
{
    return valuetypes::FormatObjects("Center: {0}, Extents: {1}",
                                     {pravix::BoxValue(center), pravix::BoxValue(extents)});
}
} // namespace TessalyEngine
