#pragma once
#include <cstdint>

#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI
{
// Overrides the sizes its rectangle reports to the group above, or takes it out of that group's layout.
// A negative size is not set, so a lower-priority provider on the object answers. Main thread.
class LayoutElement : public UiBehaviourBase, public LayoutSizeProvider, public LayoutExclusion
{
    PRAVIX_OBJECT(LayoutElement, UiBehaviourBase)
public:
    LayoutElement() = default;

    // Whether or not the element is enabled.
    bool IgnoresLayout() override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value) { SetSize(m_MinWidth, value); }
    void SetMinHeight(float value) { SetSize(m_MinHeight, value); }
    void SetPreferredWidth(float value) { SetSize(m_PreferredWidth, value); }
    void SetPreferredHeight(float value) { SetSize(m_PreferredHeight, value); }
    void SetFlexibleWidth(float value) { SetSize(m_FlexibleWidth, value); }
    void SetFlexibleHeight(float value) { SetSize(m_FlexibleHeight, value); }

    void CalculateHorizontal() override {}
    void CalculateVertical() override {}
    float GetMinWidth() override { return m_MinWidth; }
    float GetPreferredWidth() override { return m_PreferredWidth; }
    float GetFlexibleWidth() override { return m_FlexibleWidth; }
    float GetMinHeight() override { return m_MinHeight; }
    float GetPreferredHeight() override { return m_PreferredHeight; }
    float GetFlexibleHeight() override { return m_FlexibleHeight; }
    int32_t GetLayoutPriority() override { return 1; }

    void SetDirty();

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnTransformParentChanged) override { SetDirty(); }
    PRAVIX_MESSAGE(void, OnBeforeTransformParentChanged) override { SetDirty(); }
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override { SetDirty(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void SetSize(float& field, float value);

    SERIALIZED_FIELD(m_IgnoreLayout, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD(m_MinWidth, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_MinHeight, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_PreferredWidth, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_PreferredHeight, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_FlexibleWidth, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_FlexibleHeight, pravix::kFieldPrivate, float) = -1.0f;
};
} // namespace TessalyEngine::UI
