#include "managed/engine/Ray.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/ValueTypeSupport.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Ray, "TessalyEngine.dll", "TessalyEngine", "Ray")
{
    c.Field("origin", &TessalyEngine::Ray::origin);
    c.Field("direction", &TessalyEngine::Ray::direction);
}

namespace TessalyEngine
{
pravix::String* Ray::ToString() const
{
    return valuetypes::FormatObjects("Origin: {0}, Dir: {1}", {pravix::BoxValue(origin), pravix::BoxValue(direction)});
}
} // namespace TessalyEngine
