#include "managed/engine/Ray.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/ValueTypeSupport.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Ray, "TessalyEngine.dll", "TessalyEngine", "Ray")
{
    c.Field("m_Origin", &TessalyEngine::Ray::m_Origin);
    c.Field("m_Direction", &TessalyEngine::Ray::m_Direction);
}

namespace TessalyEngine
{
pravix::String* Ray::ToString() const
{
    return valuetypes::FormatObjects("Origin: {0}, Dir: {1}",
                                     {pravix::BoxValue(m_Origin), pravix::BoxValue(m_Direction)});
}
} // namespace TessalyEngine
