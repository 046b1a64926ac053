#include "managed/ui/layout/LayoutElement.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/PropertySetter.h"

UI_CLASS(LayoutElement, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Implements<TessalyEngine::UI::LayoutExclusion>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Layout Element", 140);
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
