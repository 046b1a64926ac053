#include "managed/ui/layout/LinearLayoutGroup.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/LayoutQueries.h"

UI_CLASS(LinearLayoutGroup, TessalyEngine::UI::LayoutGroupBase) {}
UI_CLASS(HorizontalLayoutGroup, TessalyEngine::UI::LinearLayoutGroup)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Horizontal Layout Group", 150);
}
UI_CLASS(VerticalLayoutGroup, TessalyEngine::UI::LinearLayoutGroup)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Vertical Layout Group", 151);
}

namespace TessalyEngine::UI
{
void LinearLayoutGroup::GetChildSizes(RectTransform* child, int32_t axis, bool controlSize, bool childForceExpand,
                                      float& min, float& preferred, float& flexible)
{
    if (controlSize)
    {
        min = LayoutQueries::GetMinSize(child, axis);
        preferred = LayoutQueries::GetPreferredSize(child, axis);
        flexible = LayoutQueries::GetFlexibleSize(child, axis);
    }
    else
    {
        min = preferred = child->GetSizeDelta().GetComponent(axis);
        flexible = 0.0f;
    }
    if (childForceExpand)
        flexible = Mathf::MaxOf(flexible, 1.0f);
}

void LinearLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    const float padding = static_cast<float>(axis == 0 ? m_Padding->GetHorizontal() : m_Padding->GetVertical());
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    const bool across = isVertical != (axis == 1);
    ChildList* children = GetRectChildren();
    for (int32_t i = 0; i < children->Count(); i++)
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes((*children)[i], axis, control, expand, min, preferred, flexible);
        if (across)
        {
            totalMin = Mathf::MaxOf(min + padding, totalMin);
            totalPreferred = Mathf::MaxOf(preferred + padding, totalPreferred);
            totalFlexible = Mathf::MaxOf(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    if (!across && children->Count() > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = Mathf::MaxOf(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    const Rect own = GetRectTransform()->GetRect();
    const float size = axis == 0 ? own.width : own.height;
    const float padding = static_cast<float>(axis == 0 ? m_Padding->GetHorizontal() : m_Padding->GetVertical());
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    ChildList* children = GetRectChildren();
    if (across)
    {
        const float inner = size - padding;
        for (int32_t i = 0; i < children->Count(); i++)
        {
            RectTransform* child = (*children)[i];
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            const float required = Mathf::ClampRange(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis,
                                  start + (required - child->GetSizeDelta().GetComponent(axis)) * alignment);
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? m_Padding->GetLeft() : m_Padding->GetTop());
    const float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    if (totalFlexible == 0.0f && totalPreferred < size)
        position = GetStartOffset(axis, totalPreferred - padding);
    float t = 0.0f;
    if (totalMin != totalPreferred)
        t = Mathf::ClampUnit((size - totalMin) / (totalPreferred - totalMin));
    float share = 0.0f;
    if (size > totalPreferred && totalFlexible > 0.0f)
        share = (size - totalPreferred) / totalFlexible;
    for (int32_t i = 0; i < children->Count(); i++)
    {
        RectTransform* child = (*children)[i];
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        const float childSize = Mathf::Interpolate(min, preferred, t) + flexible * share;
        if (control)
            SetChildAlongAxis(child, axis, position, childSize);
        else
            SetChildAlongAxis(child, axis,
                              position + (childSize - child->GetSizeDelta().GetComponent(axis)) * alignment);
        position += childSize + m_Spacing;
    }
}
} // namespace TessalyEngine::UI
