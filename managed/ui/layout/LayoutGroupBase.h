#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/TextGenerationSettings.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/layout/LayoutRoles.h"
#include "managed/ui/layout/PropertySetter.h"

namespace TessalyEngine::UI
{
// Arranges the child rectangles of its own rectangle and reports the sizes they need. Positions run from
// the left edge on the horizontal axis and from the top edge on the vertical one. Main thread.
class LayoutGroupBase : public UiBehaviourBase, public LayoutSizeProvider, public ChildLayoutDriver
{
    PRAVIX_OBJECT(LayoutGroupBase, UiBehaviourBase)
public:
    using ChildList = pravix::List<pravix::Ref<RectTransform>>;

    LayoutGroupBase();

    RectOffset* GetPadding() { return m_Padding; }
    // A different offsets object counts as a change even with equal numbers.
    void SetPadding(RectOffset* padding);
    TextAnchor GetChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(m_ChildAlignment, alignment); }
    ChildList* GetRectChildren() { return m_RectChildren; }

    // The base part of every group's horizontal size pass: collects the children that take part.
    void CalculateHorizontal() override;
    float GetMinWidth() override { return GetTotalMinSize(0); }
    float GetPreferredWidth() override { return GetTotalPreferredSize(0); }
    float GetFlexibleWidth() override { return GetTotalFlexibleSize(0); }
    float GetMinHeight() override { return GetTotalMinSize(1); }
    float GetPreferredHeight() override { return GetTotalPreferredSize(1); }
    float GetFlexibleHeight() override { return GetTotalFlexibleSize(1); }
    int32_t GetLayoutPriority() override { return 0; }

    float GetTotalMinSize(int32_t axis) { return m_TotalMinSize.GetComponent(axis); }
    float GetTotalPreferredSize(int32_t axis) { return m_TotalPreferredSize.GetComponent(axis); }
    float GetTotalFlexibleSize(int32_t axis) { return m_TotalFlexibleSize.GetComponent(axis); }
    // (column or row of the alignment) × 0.5.
    float GetAlignmentOnAxis(int32_t axis);
    // Where a block of that size starts inside the padding, aligned.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Anchored to the left or top edge with its near edge at the position; without a size it keeps its own.
    void SetChildAlongAxis(RectTransform* child, int32_t axis, float position);
    void SetChildAlongAxis(RectTransform* child, int32_t axis, float position, float size);
    // Also when the parent's layout drivers are all disabled: only their absence makes a root.
    bool IsRootLayoutGroup();
    // During the registry's layout pass the mark waits for the next frame.
    void SetDirty();
    RectTransform* GetRectTransform();

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override { SetDirty(); }
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override;
    PRAVIX_MESSAGE(void, OnTransformChildrenChanged) { SetDirty(); }

protected:
    template <class T> void SetProperty(T& field, T value)
    {
        if (PropertySetter::SetValue(field, value))
            SetDirty();
    }
    void SetProperty(Vector2& field, Vector2 value)
    {
        if (field.x == value.x && field.y == value.y)
            return;
        field = value;
        SetDirty();
    }

    SERIALIZED_FIELD(m_Padding, pravix::kFieldFamily, pravix::Ref<RectOffset>);
    SERIALIZED_FIELD_WAS(m_ChildAlignment, "m_Alignment", pravix::kFieldFamily, TextAnchor) = kTextAnchorUpperLeft;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Rect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    PRAVIX_FIELD(m_TotalMinSize, pravix::kFieldPrivate, Vector2);
    PRAVIX_FIELD(m_TotalPreferredSize, pravix::kFieldPrivate, Vector2);
    PRAVIX_FIELD(m_TotalFlexibleSize, pravix::kFieldPrivate, Vector2);
    PRAVIX_FIELD(m_RectChildren, pravix::kFieldPrivate, pravix::Ref<ChildList>);
};
} // namespace TessalyEngine::UI
