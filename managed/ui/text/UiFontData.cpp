#include "managed/ui/text/UiFontData.h"

#include "managed/engine/Mathf.h"
#include "managed/ui/UiImage.h"

UI_CLASS(UiFontData, pravix::Object)
{
    using TessalyEngine::SerializeField;
    using TessalyEngine::Serialization::FormerlySerializedAsAttribute;
    using TessalyEngine::UI::UiFontData;
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
    c.Field("m_Font", &UiFontData::m_Font, pravix::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("font");
    c.Field("m_FontSize", &UiFontData::m_FontSize, pravix::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("fontSize");
    c.Field("m_FontStyle", &UiFontData::m_FontStyle, pravix::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("fontStyle");
    c.Field("m_BestFit", &UiFontData::m_BestFit, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_MinSize", &UiFontData::m_MinSize, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_MaxSize", &UiFontData::m_MaxSize, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_Alignment", &UiFontData::m_Alignment, pravix::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("alignment");
    c.Field("m_AlignByGeometry", &UiFontData::m_AlignByGeometry, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_RichText", &UiFontData::m_RichText, pravix::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("richText");
    c.Field("m_HorizontalOverflow", &UiFontData::m_HorizontalOverflow, pravix::kFieldPrivate)
        .Attribute<SerializeField>();
    c.Field("m_VerticalOverflow", &UiFontData::m_VerticalOverflow, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_LineSpacing", &UiFontData::m_LineSpacing, pravix::kFieldPrivate).Attribute<SerializeField>();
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
