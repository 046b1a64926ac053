#include "managed/ui/graphics/MaskableUiGraphic.h"

#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/masking/Mask.h"
#include "managed/ui/masking/StencilMaterialCache.h"

UI_CLASS(CullStateChangedEvent, TessalyEngine::ScriptEvent<bool>) {}
UI_CLASS(MaskableUiGraphic, TessalyEngine::UI::UiGraphicBase)
{
    c.Implements<TessalyEngine::UI::IRenderMaterialModifier>();
    c.Implements<TessalyEngine::UI::IStencilMaskable>();
    c.Implements<TessalyEngine::UI::IRectClippable>();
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

void MaskableUiGraphic::SetTakesPartInMasking(bool takesPart)
{
    if (m_TakesPartInMasking == takesPart)
        return;
    m_TakesPartInMasking = takesPart;
    m_StencilStale = true;
    SetMaterialDirty();
}

Material* MaskableUiGraphic::GetModifiedMaterial(Material* baseMaterial)
{
    if (m_StencilStale)
    {
        Transform* own = GetTransform();
        m_StencilDepth = m_TakesPartInMasking
                             ? MaskingUtility::GetStencilDepth(own, MaskingUtility::FindRootSortOverrideCanvas(own))
                             : 0;
        m_StencilStale = false;
    }
    Mask* ownMask = GetComponent<Mask>();
    if (m_StencilDepth <= 0 || (TessalyEngine::Object::IsAlive(ownMask) && ownMask->IsActive()))
        return baseMaterial;
    const int32_t bits = (1 << m_StencilDepth) - 1;
    Material* stencil =
        StencilMaterialCache::Add(baseMaterial, bits, kStencilKeep, kStencilCompareEqual, kColorWriteAll, bits, 0);
    StencilMaterialCache::Remove(m_StencilMaterial);
    m_StencilMaterial = stencil;
    return m_StencilMaterial;
}

void MaskableUiGraphic::RecalculateMasking()
{
    m_StencilStale = true;
    SetMaterialDirty();
}

void MaskableUiGraphic::NotifyOwnMask()
{
    if (Mask* mask = GetComponent<Mask>(); TessalyEngine::Object::IsAlive(mask))
        MaskingUtility::NotifyStencilStateChanged(this);
}

void MaskableUiGraphic::OnEnable()
{
    UiGraphicBase::OnEnable();
    m_StencilStale = true;
    UpdateClipParent();
    SetMaterialDirty();
    NotifyOwnMask();
}

void MaskableUiGraphic::OnDisable()
{
    UiGraphicBase::OnDisable();
    m_StencilStale = true;
    SetMaterialDirty();
    UpdateClipParent();
    StencilMaterialCache::Remove(m_StencilMaterial);
    m_StencilMaterial = nullptr;
    NotifyOwnMask();
}

void MaskableUiGraphic::OnTransformParentChanged()
{
    UiGraphicBase::OnTransformParentChanged();
    if (!GetIsActiveAndEnabled())
        return;
    m_StencilStale = true;
    UpdateClipParent();
    SetMaterialDirty();
}

void MaskableUiGraphic::OnCanvasHierarchyChanged()
{
    UiGraphicBase::OnCanvasHierarchyChanged();
    if (!GetIsActiveAndEnabled())
        return;
    m_StencilStale = true;
    UpdateClipParent();
    SetMaterialDirty();
}
} // namespace TessalyEngine::UI
