#include "managed/engine/Rect.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Rect, "TessalyEngine.dll", "TessalyEngine", "Rect")
{
    c.Field("m_XMin", &TessalyEngine::Rect::m_XMin);
    c.Field("m_YMin", &TessalyEngine::Rect::m_YMin);
    c.Field("m_Width", &TessalyEngine::Rect::m_Width);
    c.Field("m_Height", &TessalyEngine::Rect::m_Height);
}

namespace TessalyEngine
{
bool Rect::EqualsObject(pravix::Object* other) const
{
    using valuetypes::FloatEquals;
    const auto* o = static_cast<const Rect*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && FloatEquals(m_XMin, o->m_XMin) && FloatEquals(m_YMin, o->m_YMin) &&
           FloatEquals(m_Width, o->m_Width) && FloatEquals(m_Height, o->m_Height);
}

pravix::String* Rect::ToString() const
{
    return valuetypes::FormatFloats("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                                    {m_XMin, m_YMin, m_Width, m_Height});
}
} // namespace TessalyEngine
