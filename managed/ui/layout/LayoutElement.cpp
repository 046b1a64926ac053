#include "managed/ui/layout/LayoutElement.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/PropertySetter.h"

UI_CLASS(LayoutElement, TessalyEngine::UI::UiBehaviourBase)
{
    using TessalyEngine::SerializeField;
    using TessalyEngine::UI::LayoutElement;
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Implements<TessalyEngine::UI::LayoutExclusion>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Layout Element", 140);
    c.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_MinWidth", &LayoutElement::m_MinWidth, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_MinHeight", &LayoutElement::m_MinHeight, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth, pravix::kFieldPrivate).Attribute<SerializeField>();
    c.Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight, pravix::kFieldPrivate).Attribute<SerializeField>();
}

namespace TessalyEngine::UI
{
void LayoutElement::SetIgnoreLayout(bool ignore)
{
    if (PropertySetter::SetValue(m_IgnoreLayout, ignore))
        SetDirty();
}

void LayoutElement::SetSize(float& field, float value)
{
    if (PropertySetter::SetValue(field, value))
        SetDirty();
}

void LayoutElement::SetDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(pravix::As<RectTransform>(GetTransform()));
}

void LayoutElement::OnEnable()
{
    UiBehaviourBase::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable()
{
    SetDirty();
    UiBehaviourBase::OnDisable();
}
} // namespace TessalyEngine::UI
