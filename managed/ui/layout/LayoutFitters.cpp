#include "managed/ui/layout/LayoutFitters.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/LayoutQueries.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/PropertySetter.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::FitMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "FitMode")
{
    using TessalyEngine::UI::FitMode;
    c.Literal("Unconstrained", FitMode::Unconstrained);
    c.Literal("MinSize", FitMode::MinSize);
    c.Literal("PreferredSize", FitMode::PreferredSize);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::AspectMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "AspectMode")
{
    using TessalyEngine::UI::AspectMode;
    c.Literal("None", AspectMode::None);
    c.Literal("WidthControlsHeight", AspectMode::WidthControlsHeight);
    c.Literal("HeightControlsWidth", AspectMode::HeightControlsWidth);
    c.Literal("FitInParent", AspectMode::FitInParent);
    c.Literal("EnvelopeParent", AspectMode::EnvelopeParent);
}
UI_CLASS(ContentSizeFitter, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::SelfLayoutDriver>();
    c.Implements<TessalyEngine::UI::LayoutDriver>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Content Size Fitter", 141);
}
UI_CLASS(AspectRatioFitter, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::SelfLayoutDriver>();
    c.Implements<TessalyEngine::UI::LayoutDriver>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Aspect Ratio Fitter", 142);
}

namespace TessalyEngine::UI
{
void ContentSizeFitter::SetHorizontalFit(FitMode fit)
{
    if (PropertySetter::SetValue(m_HorizontalFit, fit))
        SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode fit)
{
    if (PropertySetter::SetValue(m_VerticalFit, fit))
        SetDirty();
}

RectTransform* ContentSizeFitter::GetRectTransform()
{
    if (!TessalyEngine::Object::IsAlive(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

void ContentSizeFitter::SetDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void ContentSizeFitter::FitAxis(int32_t axis)
{
    const FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fit == FitMode::Unconstrained)
        return;
    RectTransform* rect = GetRectTransform();
    const float size =
        fit == FitMode::MinSize ? LayoutQueries::GetMinSize(rect, axis) : LayoutQueries::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransformAxis>(axis), size);
}

void ContentSizeFitter::OnEnable()
{
    UiBehaviourBase::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    UiBehaviourBase::OnDisable();
}

void AspectRatioFitter::SetAspectMode(AspectMode mode)
{
    if (PropertySetter::SetValue(m_AspectMode, mode))
        SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio)
{
    if (PropertySetter::SetValue(m_AspectRatio, ratio))
        SetDirty();
}

RectTransform* AspectRatioFitter::GetRectTransform()
{
    if (!TessalyEngine::Object::IsAlive(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

Vector2 AspectRatioFitter::GetParentSize()
{
    auto* parent = pravix::As<RectTransform>(GetRectTransform()->GetParent());
    if (!TessalyEngine::Object::IsAlive(parent))
        return Vector2(0.0f, 0.0f);
    const Rect rect = parent->GetRect();
    return Vector2(rect.width, rect.height);
}

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    RectTransform* rect = GetRectTransform();
    return size - GetParentSize().GetComponent(axis) *
                      (rect->GetAnchorMax().GetComponent(axis) - rect->GetAnchorMin().GetComponent(axis));
}

void AspectRatioFitter::UpdateRect()
{
    if (!IsActive() || !(m_AspectRatio > 0.0f))
        return;
    RectTransform* rect = GetRectTransform();
    switch (m_AspectMode)
    {
    case AspectMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(kRectTransformAxisVertical, rect->GetRect().width / m_AspectRatio);
        break;
    case AspectMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(kRectTransformAxisHorizontal, rect->GetRect().height * m_AspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        rect->SetAnchorMin(Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2(1.0f, 1.0f));
        rect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        Vector2 sizeDelta(0.0f, 0.0f);
        const Vector2 parent = GetParentSize();
        const bool wide = parent.y * m_AspectRatio < parent.x;
        if (wide != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parent.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parent.y * m_AspectRatio, 0);
        rect->SetSizeDelta(sizeDelta);
        break;
    }
    case AspectMode::None:
        break;
    }
}

void AspectRatioFitter::OnEnable()
{
    UiBehaviourBase::OnEnable();
    UpdateRect();
}

void AspectRatioFitter::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    UiBehaviourBase::OnDisable();
}
} // namespace TessalyEngine::UI
