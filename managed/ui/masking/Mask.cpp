#include "managed/ui/masking/Mask.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/masking/StencilMaterialCache.h"

UI_CLASS(Mask, TessalyEngine::UI::UiBehaviourBase)
{
    using TessalyEngine::UI::Mask;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Mask", 13);
    c.Implements<TessalyEngine::UI::IRenderMaterialModifier>();
    c.Implements<TessalyEngine::IRaycastLocationFilter>();
}

namespace TessalyEngine::UI
{
namespace
{
// The fresh material is taken before the old one is given up, so an unchanged key stays cached.
void Replace(pravix::Ref<Material>& slot, Material* fresh)
{
    StencilMaterialCache::Remove(slot);
    slot = fresh;
}
} // namespace

RectTransform* Mask::GetRectTransform()
{
    if (!m_CachedRectTransform)
        m_CachedRectTransform = GetComponent<RectTransform>();
    return m_CachedRectTransform;
}

UiGraphicBase* Mask::GetMaskGraphic()
{
    if (!m_MaskGraphic)
        m_MaskGraphic = GetComponent<UiGraphicBase>();
    return m_MaskGraphic;
}

void Mask::SetDrawMaskGraphic(bool draw)
{
    if (m_DrawMaskGraphic == draw)
        return;
    m_DrawMaskGraphic = draw;
    if (UiGraphicBase* graphic = GetMaskGraphic(); TessalyEngine::Object::IsAlive(graphic))
        graphic->SetMaterialDirty();
}

bool Mask::IsMaskingActive()
{
    return IsActive() && TessalyEngine::Object::IsAlive(GetMaskGraphic());
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera)
{
    if (!GetIsActiveAndEnabled())
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    if (!IsMaskingActive())
        return baseMaterial;
    Transform* own = GetTransform();
    const int32_t depth = MaskingUtility::GetStencilDepth(own, MaskingUtility::FindRootSortOverrideCanvas(own));
    if (depth >= kMaxDepth)
    {
        Debug::WriteError(pravix::Str("Stencil masks nest at most 8 deep; this one draws without masking."),
                          GetGameObject());
        return baseMaterial;
    }
    const int32_t bit = 1 << depth;
    const int32_t colorMask = m_DrawMaskGraphic ? kColorWriteAll : 0;
    CanvasRenderer* renderer = GetMaskGraphic()->GetCanvasRenderer();
    if (depth == 0)
    {
        Replace(m_WriteMaterial,
                StencilMaterialCache::Add(baseMaterial, 1, kStencilReplace, kStencilCompareAlways, colorMask));
        Replace(m_PopMaterial, StencilMaterialCache::Add(baseMaterial, 1, kStencilZero, kStencilCompareAlways, 0));
    }
    else
    {
        Replace(m_WriteMaterial, StencilMaterialCache::Add(baseMaterial, bit | (bit - 1), kStencilReplace,
                                                           kStencilCompareEqual, colorMask, bit - 1, bit | (bit - 1)));
        renderer->SetHasPopInstruction(true);
        Replace(m_PopMaterial, StencilMaterialCache::Add(baseMaterial, bit - 1, kStencilReplace, kStencilCompareEqual,
                                                         0, bit - 1, bit | (bit - 1)));
    }
    renderer->SetPopMaterialCount(1);
    renderer->SetPopMaterial(m_PopMaterial, 0);
    return m_WriteMaterial;
}

void Mask::OnEnable()
{
    UiBehaviourBase::OnEnable();
    if (UiGraphicBase* graphic = GetMaskGraphic(); TessalyEngine::Object::IsAlive(graphic))
    {
        graphic->GetCanvasRenderer()->SetHasPopInstruction(true);
        graphic->SetMaterialDirty();
    }
    MaskingUtility::NotifyStencilStateChanged(this);
}

void Mask::OnDisable()
{
    UiBehaviourBase::OnDisable();
    if (UiGraphicBase* graphic = GetMaskGraphic(); TessalyEngine::Object::IsAlive(graphic))
    {
        graphic->SetMaterialDirty();
        graphic->GetCanvasRenderer()->SetHasPopInstruction(false);
        graphic->GetCanvasRenderer()->SetPopMaterialCount(0);
    }
    StencilMaterialCache::Remove(m_WriteMaterial);
    m_WriteMaterial = nullptr;
    StencilMaterialCache::Remove(m_PopMaterial);
    m_PopMaterial = nullptr;
    MaskingUtility::NotifyStencilStateChanged(this);
}
} // namespace TessalyEngine::UI
