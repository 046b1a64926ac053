#include "managed/ui/layout/LayoutGroupBase.h"

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/ScratchComponents.h"

UI_CLASS(LayoutGroupBase, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Implements<TessalyEngine::UI::ChildLayoutDriver>();
    c.Implements<TessalyEngine::UI::LayoutDriver>();
}

namespace TessalyEngine::UI
{
namespace
{
pravix::Routine MarkNextFrame(pravix::Ref<RectTransform> rect)
{
    co_yield nullptr;
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

float SizeOnAxis(RectTransform* rect, int32_t axis)
{
    const Rect r = rect->GetRect();
    return axis == 0 ? r.width : r.height;
}
} // namespace

LayoutGroupBase::LayoutGroupBase()
    : m_Padding(pravix::NewObject<RectOffset>()), m_RectChildren(pravix::NewObject<ChildList>())
{
}

void LayoutGroupBase::SetPadding(RectOffset* padding)
{
    if (PropertySetter::SetReference(m_Padding, padding))
        SetDirty();
}

RectTransform* LayoutGroupBase::GetRectTransform()
{
    if (!TessalyEngine::Object::IsAlive(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

void LayoutGroupBase::CalculateHorizontal()
{
    m_RectChildren->Clear();
    auto* exclusions = UiListPool<pravix::Ref<Component>>::Get();
    RectTransform* rect = GetRectTransform();
    for (int32_t i = 0; i < rect->GetChildCount(); i++)
    {
        auto* child = pravix::As<RectTransform>(rect->GetChild(i));
        if (child == nullptr || !child->GetGameObject()->GetActiveInHierarchy())
            continue;
        exclusions->Clear();
        child->CollectComponents(exclusions);
        bool include = true;
        for (int32_t k = 0; k < exclusions->Count(); k++)
        {
            auto* exclusion = pravix::As<LayoutExclusion>((*exclusions)[k].Get());
            if (exclusion == nullptr)
                continue;
            // Included as soon as one exclusion lets it take part, whether or not that one is enabled.
            include = !exclusion->IgnoresLayout();
            if (include)
                break;
        }
        if (include)
            m_RectChildren->Add(child);
    }
    UiListPool<pravix::Ref<Component>>::Release(exclusions);
}

float LayoutGroupBase::GetAlignmentOnAxis(int32_t axis)
{
    const int32_t code = static_cast<int32_t>(m_ChildAlignment);
    return axis == 0 ? static_cast<float>(code % 3) * 0.5f : static_cast<float>(code / 3) * 0.5f;
}

float LayoutGroupBase::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? m_Padding->GetHorizontal() : m_Padding->GetVertical());
    const float surplus = SizeOnAxis(GetRectTransform(), axis) - required;
    return static_cast<float>(axis == 0 ? m_Padding->GetLeft() : m_Padding->GetTop()) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroupBase::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    m_TotalMinSize.SetComponent(axis, totalMin);
    m_TotalPreferredSize.SetComponent(axis, totalPreferred);
    m_TotalFlexibleSize.SetComponent(axis, totalFlexible);
}

void LayoutGroupBase::SetChildAlongAxis(RectTransform* child, int32_t axis, float position)
{
    if (!TessalyEngine::Object::IsAlive(child))
        return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? kRectTransformEdgeLeft : kRectTransformEdgeTop, position,
                                         child->GetSizeDelta().GetComponent(axis));
}

void LayoutGroupBase::SetChildAlongAxis(RectTransform* child, int32_t axis, float position, float size)
{
    if (!TessalyEngine::Object::IsAlive(child))
        return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? kRectTransformEdgeLeft : kRectTransformEdgeTop, position, size);
}

bool LayoutGroupBase::IsRootLayoutGroup()
{
    Transform* parent = GetTransform()->GetParent();
    if (parent == nullptr)
        return true;
    ScratchComponents components(parent);
    for (int32_t i = 0; i < components.list->Count(); i++)
    {
        if (pravix::As<ChildLayoutDriver>((*components.list)[i].Get()) != nullptr)
            return false;
    }
    return true;
}

void LayoutGroupBase::SetDirty()
{
    if (!IsActive())
        return;
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
    {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
        return;
    }
    pravix::Ref<pravix::Enumerator> routine = MarkNextFrame(GetRectTransform());
    StartCoroutine(routine.Get());
}

void LayoutGroupBase::OnEnable()
{
    UiBehaviourBase::OnEnable();
    SetDirty();
}

void LayoutGroupBase::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    UiBehaviourBase::OnDisable();
}

void LayoutGroupBase::OnRectTransformDimensionsChange()
{
    UiBehaviourBase::OnRectTransformDimensionsChange();
    if (IsRootLayoutGroup())
        SetDirty();
}
} // namespace TessalyEngine::UI
