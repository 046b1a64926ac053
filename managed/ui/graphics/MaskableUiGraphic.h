#pragma once
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/graphics/IRenderMaterialModifier.h"
#include "managed/ui/graphics/UiGraphicBase.h"
#include "managed/ui/masking/IStencilMaskable.h"

namespace TessalyEngine::UI
{
// Reports whether the graphic has just been culled (true) or shown again (false).
class CullStateChangedEvent : public ScriptEvent<bool>
{
    PRAVIX_OBJECT(CullStateChangedEvent, ScriptEvent<bool>)
public:
    CullStateChangedEvent() = default;
};

// A graphic that the stencil masks above it draw inside of, and that the rectangle mask above it clips and
// culls.
class MaskableUiGraphic : public UiGraphicBase,
                          public IRenderMaterialModifier,
                          public IStencilMaskable,
                          public IRectClippable
{
    PRAVIX_OBJECT(MaskableUiGraphic, UiGraphicBase)
public:
    MaskableUiGraphic();

    bool GetTakesPartInMasking() const { return m_TakesPartInMasking; }
    void SetTakesPartInMasking(bool takesPart);
    // A copy that draws only inside the enclosing stencil masks; the base for a graphic a mask of its own
    // object draws, or one outside every mask.
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    void RecalculateMasking() override;
    [[deprecated("Not used anymore.")]] virtual void OnObsoleteNotify() {}
    CullStateChangedEvent* GetCullStateChanged() { return m_CullStateChanged; }
    void SetCullStateChanged(CullStateChangedEvent* event) { m_CullStateChanged = event; }

    GameObject* GetClippableGameObject() override { return GetGameObject(); }
    void RecalculateClipping() override { UpdateClipParent(); }
    RectTransform* GetClippableRectTransform() override { return GetRectTransform(); }
    // Only a renderer that moved, or one whose clip rectangle changed since, is culled again.
    void Cull(Rect clipRect, bool validRect) override;
    void SetClipRect(Rect clipRect, bool validRect) override;

    // The rectangle in the space of the root canvas, or in world space without a canvas.
    Rect GetRootCanvasRect();
    void UpdateCull(bool cull);
    void UpdateClipParent();

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnTransformParentChanged) override;
    PRAVIX_MESSAGE(void, OnCanvasHierarchyChanged) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void NotifyOwnMask();

    PRAVIX_FIELD(m_StencilStale, pravix::kFieldPrivate, bool) = true;
    PRAVIX_FIELD(m_StencilMaterial, pravix::kFieldPrivate, pravix::Ref<Material>);
    PRAVIX_FIELD(m_ClipParent, pravix::kFieldPrivate, pravix::Ref<RectMask2D>);
    SERIALIZED_FIELD(m_TakesPartInMasking, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_CullStateChanged, pravix::kFieldPrivate, pravix::Ref<CullStateChangedEvent>);
    PRAVIX_FIELD(m_StencilDepth, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_CornerScratch, pravix::kFieldPrivate, pravix::Ref<pravix::Array<Vector3>>);
    // Set when a new clip rectangle arrives, so a graphic that stands still is culled against it too.
    bool m_ClipRectChanged = false;
};
} // namespace TessalyEngine::UI
