#include "managed/ui/text/UiFontData.h"

#include "managed/engine/Mathf.h"
#include "managed/ui/UiImage.h"

UI_CLASS(UiFontData, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
}

namespace TessalyEngine::UI
{
void UiFontData::OnAfterDeserialize()
{
    m_FontSize = Mathf::ClampRange(m_FontSize, 0, kMaxFontSize);
    m_MinSize = Mathf::ClampRange(m_MinSize, 0, m_FontSize);
    m_MaxSize = Mathf::ClampRange(m_MaxSize, m_FontSize, kMaxFontSize);
}
} // namespace TessalyEngine::UI
