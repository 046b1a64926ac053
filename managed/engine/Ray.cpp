#include "managed/engine/Ray.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/ValueTypeSupport.h"

ENGINE_VALUE_TYPE(Ray) {}

namespace TessalyEngine
{
pravix::String* Ray::ToString() const
{
    return valuetypes::FormatObjects("Origin: {0}, Dir: {1}", {pravix::BoxValue(origin), pravix::BoxValue(direction)});
}
} // namespace TessalyEngine
