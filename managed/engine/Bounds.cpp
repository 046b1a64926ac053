#include "managed/engine/Bounds.h"

#include "Platform/Pravix/Box.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Bounds, "TessalyEngine.dll", "TessalyEngine", "Bounds")
{
    c.Field("m_Center", &TessalyEngine::Bounds::m_Center);
    c.Field("m_Extents", &TessalyEngine::Bounds::m_Extents);
}

namespace TessalyEngine
{
bool Bounds::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Bounds*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && m_Center.EqualsObject(pravix::BoxValue(o->m_Center)) &&
           m_Extents.EqualsObject(pravix::BoxValue(o->m_Extents));
}

pravix::String* Bounds::ToString() const
{
    return valuetypes::FormatObjects("Center: {0}, Extents: {1}",
                                     {pravix::BoxValue(m_Center), pravix::BoxValue(m_Extents)});
}
} // namespace TessalyEngine
