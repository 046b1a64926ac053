#pragma once
#include <cstdint>

#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI
{
enum class FitMode : int32_t
{
    // The axis is left alone.
    Unconstrained = 0,
    MinSize = 1,
    PreferredSize = 2,
};

enum class AspectMode : int32_t
{
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    // Fills the parent along its relatively shorter side and stays inside it.
    FitInParent = 3,
    // Fills the parent along its relatively longer side and overflows the other.
    EnvelopeParent = 4,
};

// Sizes its own rectangle to the min or preferred size of its content, per axis, in the layout's size
// passes, so a group on the same object places its children in the fitted rectangle. Main thread.
class ContentSizeFitter : public UiBehaviourBase, public SelfLayoutDriver
{
    PRAVIX_OBJECT(ContentSizeFitter, UiBehaviourBase)
public:
    ContentSizeFitter() = default;

    FitMode GetHorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode fit);
    FitMode GetVerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode fit);

    void ApplyHorizontal() override { FitAxis(0); }
    void ApplyVertical() override { FitAxis(1); }
    void SetDirty();
    RectTransform* GetRectTransform();

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override { SetDirty(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void FitAxis(int32_t axis);

    SERIALIZED_FIELD(m_HorizontalFit, pravix::kFieldFamily, FitMode) = FitMode::Unconstrained;
    SERIALIZED_FIELD(m_VerticalFit, pravix::kFieldFamily, FitMode) = FitMode::Unconstrained;
    PRAVIX_FIELD(m_Rect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
};

// Keeps its rectangle at a width-to-height ratio, from one of its own sides or against its parent. It acts
// on its own notices, not in the layout passes. Main thread.
class AspectRatioFitter : public UiBehaviourBase, public SelfLayoutDriver
{
    PRAVIX_OBJECT(AspectRatioFitter, UiBehaviourBase)
public:
    AspectRatioFitter() = default;

    AspectMode GetAspectMode() const { return m_AspectMode; }
    void SetAspectMode(AspectMode mode);
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float ratio);

    void ApplyHorizontal() override {}
    void ApplyVertical() override {}
    void SetDirty() { UpdateRect(); }
    // A ratio that is not positive would size the rectangle to infinity: the rectangle stays as it is.
    void UpdateRect();
    // (0, 0) without a parent rectangle.
    Vector2 GetParentSize();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
    RectTransform* GetRectTransform();

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override { UpdateRect(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_AspectMode, pravix::kFieldPrivate, AspectMode) = AspectMode::None;
    SERIALIZED_FIELD(m_AspectRatio, pravix::kFieldPrivate, float) = 1.0f;
    PRAVIX_FIELD(m_Rect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::FitMode)
PRAVIX_ENUM(TessalyEngine::UI::AspectMode)
