#pragma once
#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/engine/Material.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/graphics/IRenderMaterialModifier.h"
#include "managed/ui/graphics/UiGraphicBase.h"

namespace TessalyEngine::UI
{
// Limits its descendants to the shape of the graphic on its object through the stencil buffer: the graphic
// writes the mask's bit, the maskable graphics below draw only where every enclosing bit is set, and a
// pop material takes the bit back after them. Up to eight masks nest.
class Mask : public UiBehaviourBase, public IRenderMaterialModifier, public IRaycastLocationFilter
{
    PRAVIX_OBJECT(Mask, UiBehaviourBase)
public:
    static constexpr int32_t kMaxDepth = 8;

    Mask() = default;

    RectTransform* GetRectTransform();
    UiGraphicBase* GetMaskGraphic();
    bool GetDrawMaskGraphic() const { return m_DrawMaskGraphic; }
    void SetDrawMaskGraphic(bool draw);
    virtual bool IsMaskingActive();
    // Points outside the mask's rectangle miss its descendants.
    bool IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera) override;
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    [[deprecated("Not used anymore.")]] virtual void OnObsoleteNotify() {}

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_CachedRectTransform, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD_WAS(m_DrawMaskGraphic, "m_ShowGraphic", pravix::kFieldPrivate, bool) = true;
    PRAVIX_FIELD(m_MaskGraphic, pravix::kFieldPrivate, pravix::Ref<UiGraphicBase>);
    PRAVIX_FIELD(m_WriteMaterial, pravix::kFieldPrivate, pravix::Ref<Material>);
    PRAVIX_FIELD(m_PopMaterial, pravix::kFieldPrivate, pravix::Ref<Material>);
};
} // namespace TessalyEngine::UI
