#include "managed/ui/graphics/MaskableUiGraphic.h"

#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

UI_CLASS(CullStateChangedEvent, TessalyEngine::ScriptEvent<bool>) {}
UI_CLASS(MaskableUiGraphic, TessalyEngine::UI::UiGraphicBase)
{
    using TessalyEngine::UI::MaskableUiGraphic;
    c.Implements<TessalyEngine::UI::IRectClippable>();
    c.Field("m_TakesPartInMasking", &MaskableUiGraphic::m_TakesPartInMasking, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_ClipParent", &MaskableUiGraphic::m_ClipParent, pravix::kFieldPrivate);
    c.Field("m_CullStateChanged", &MaskableUiGraphic::m_CullStateChanged, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_CornerScratch", &MaskableUiGraphic::m_CornerScratch, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
MaskableUiGraphic::MaskableUiGraphic()
    : m_CullStateChanged(pravix::NewObject<CullStateChangedEvent>()), m_CornerScratch(pravix::Array<Vector3>::New(4))
{
}

void MaskableUiGraphic::SetClipRect(Rect clipRect, bool validRect)
{
    pravix::Ref<CanvasRenderer> renderer = GetCanvasRenderer();
    if (validRect)
        renderer->EnableRectClipping(clipRect);
    else
        renderer->DisableRectClipping();
    m_ClipRectChanged = true;
}

void MaskableUiGraphic::Cull(Rect clipRect, bool validRect)
{
    if (!GetCanvasRenderer()->GetHasMoved() && !m_ClipRectChanged)
        return;
    m_ClipRectChanged = false;
    if (!validRect)
        UpdateCull(true);
    else
        UpdateCull(!clipRect.Overlaps(GetRootCanvasRect(), true));
}

Rect MaskableUiGraphic::GetRootCanvasRect()
{
    GetRectTransform()->GetWorldCorners(m_CornerScratch);
    Vector3* corners = m_CornerScratch->Data();
    if (Canvas* canvas = GetCanvas(); TessalyEngine::Object::IsAlive(canvas))
    {
        Transform* root = canvas->GetRootCanvas()->GetTransform();
        for (int32_t i = 0; i < 4; i++)
            corners[i] = root->InverseTransformPoint(corners[i]);
    }
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

void MaskableUiGraphic::UpdateCull(bool cull)
{
    pravix::Ref<CanvasRenderer> renderer = GetCanvasRenderer();
    const bool wasCulled = renderer->GetCull();
    renderer->SetCull(cull);
    if (wasCulled == cull)
        return;
    m_CullStateChanged->Invoke(cull);
    SetVerticesDirty();
}

void MaskableUiGraphic::UpdateClipParent()
{
    RectMask2D* next = m_TakesPartInMasking && IsActive() ? MaskingUtility::GetRectMaskForClippable(this) : nullptr;
    if (TessalyEngine::Object::IsAlive(m_ClipParent) &&
        (TessalyEngine::Object::AreDifferent(next, m_ClipParent) || !next->IsActive()))
    {
        m_ClipParent->RemoveClippable(this);
        UpdateCull(false);
    }
    if (TessalyEngine::Object::IsAlive(next) && next->IsActive())
        next->AddClippable(this);
    m_ClipParent = next;
}

void MaskableUiGraphic::OnEnable()
{
    UiGraphicBase::OnEnable();
    UpdateClipParent();
}

void MaskableUiGraphic::OnDisable()
{
    UiGraphicBase::OnDisable();
    UpdateClipParent();
}

void MaskableUiGraphic::OnTransformParentChanged()
{
    UiGraphicBase::OnTransformParentChanged();
    UpdateClipParent();
}

void MaskableUiGraphic::OnCanvasHierarchyChanged()
{
    UiGraphicBase::OnCanvasHierarchyChanged();
    UpdateClipParent();
}
} // namespace TessalyEngine::UI
