#pragma once
#include "managed/engine/Serialization.h"
#include "managed/ui/layout/LayoutGroupBase.h"

namespace TessalyEngine::UI
{
// Children in a row or a column: along the direction they share the space by their min, preferred and
// flexible sizes; across it each takes the inner size its own sizes allow.
class LinearLayoutGroup : public LayoutGroupBase
{
    PRAVIX_OBJECT(LinearLayoutGroup, LayoutGroupBase)
public:
    LinearLayoutGroup() = default;

    float GetSpacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { SetProperty(m_Spacing, spacing); }
    bool GetChildForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { SetProperty(m_ChildForceExpandWidth, expand); }
    bool GetChildForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { SetProperty(m_ChildForceExpandHeight, expand); }
    bool GetChildControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool control) { SetProperty(m_ChildControlWidth, control); }
    bool GetChildControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool control) { SetProperty(m_ChildControlHeight, control); }

    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);
    // A child the group does not size reports its own size as min and preferred and no flexible size.
    static void GetChildSizes(RectTransform* child, int32_t axis, bool controlSize, bool childForceExpand, float& min,
                              float& preferred, float& flexible);

protected:
    SERIALIZED_FIELD(m_Spacing, pravix::kFieldFamily, float) = 0.0f;
    SERIALIZED_FIELD(m_ChildForceExpandWidth, pravix::kFieldFamily, bool) = true;
    SERIALIZED_FIELD(m_ChildForceExpandHeight, pravix::kFieldFamily, bool) = true;
    SERIALIZED_FIELD(m_ChildControlWidth, pravix::kFieldFamily, bool) = true;
    SERIALIZED_FIELD(m_ChildControlHeight, pravix::kFieldFamily, bool) = true;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);
};

class HorizontalLayoutGroup : public LinearLayoutGroup
{
    PRAVIX_OBJECT(HorizontalLayoutGroup, LinearLayoutGroup)
public:
    HorizontalLayoutGroup() = default;
    void CalculateHorizontal() override
    {
        LayoutGroupBase::CalculateHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateVertical() override { CalcAlongAxis(1, false); }
    void ApplyHorizontal() override { SetChildrenAlongAxis(0, false); }
    void ApplyVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public LinearLayoutGroup
{
    PRAVIX_OBJECT(VerticalLayoutGroup, LinearLayoutGroup)
public:
    VerticalLayoutGroup() = default;
    void CalculateHorizontal() override
    {
        LayoutGroupBase::CalculateHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateVertical() override { CalcAlongAxis(1, true); }
    void ApplyHorizontal() override { SetChildrenAlongAxis(0, true); }
    void ApplyVertical() override { SetChildrenAlongAxis(1, true); }
};
} // namespace TessalyEngine::UI
