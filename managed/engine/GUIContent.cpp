#include "managed/engine/GUIContent.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUIContent, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUIContent")
{
    c.Field("m_Text", &TessalyEngine::GUIContent::m_Text, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
GUIContent::GUIContent() : m_Text(pravix::String::Empty()) {}
} // namespace TessalyEngine
