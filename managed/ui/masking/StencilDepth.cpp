#include "managed/ui/UiImage.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/masking/IStencilMaskable.h"
#include "managed/ui/masking/Mask.h"
#include "managed/ui/masking/MaskedChildren.h"

UI_CLASS(IStencilMaskable, void) {}

namespace TessalyEngine::UI
{
void MaskingUtility::NotifyStencilStateChanged(Component* mask)
{
    NotifyMaskedChildren(mask, &IStencilMaskable::RecalculateMasking);
}

Transform* MaskingUtility::FindRootSortOverrideCanvas(Transform* transform)
{
    auto* canvases = UiListPool<pravix::Ref<Canvas>>::Get();
    transform->GetGameObject()->CollectComponentsInParent<Canvas>(false, canvases);
    Canvas* found = nullptr;
    for (int32_t i = 0; i < canvases->Count(); i++)
    {
        found = (*canvases)[i];
        if (found->GetOverrideSorting())
            break;
    }
    UiListPool<pravix::Ref<Canvas>>::Release(canvases);
    return found != nullptr ? found->GetTransform() : nullptr;
}

int32_t MaskingUtility::GetStencilDepth(Transform* transform, Transform* stop)
{
    if (TessalyEngine::Object::AreSame(transform, stop))
        return 0;
    int32_t depth = 0;
    auto* masks = UiListPool<pravix::Ref<Mask>>::Get();
    for (Transform* level = transform->GetParent(); TessalyEngine::Object::IsAlive(level); level = level->GetParent())
    {
        level->GetGameObject()->CollectComponents<Mask>(masks);
        for (int32_t i = 0; i < masks->Count(); i++)
        {
            Mask* mask = (*masks)[i];
            if (TessalyEngine::Object::IsAlive(mask) && mask->IsMaskingActive() && mask->GetMaskGraphic()->IsActive())
            {
                depth++;
                break;
            }
        }
        if (TessalyEngine::Object::AreSame(level, stop))
            break;
    }
    UiListPool<pravix::Ref<Mask>>::Release(masks);
    return depth;
}
} // namespace TessalyEngine::UI
