#pragma once
#include <cstdint>

#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
// Elements mark themselves dirty here instead of rebuilding at once; before the canvases are batched, each
// queued element is rebuilt once per stage, parents' layout before their children's and all layout before
// any geometry. Created on first use and never destroyed. Main thread.
class CanvasUpdateRegistry : public pravix::Object
{
    PRAVIX_OBJECT(CanvasUpdateRegistry, pravix::Object)
public:
    using ElementSet = UiIndexedSet<pravix::Ref<CanvasElement>>;

    CanvasUpdateRegistry();

    static CanvasUpdateRegistry* GetInstance();
    // False when the element is queued already; queueing while the layout stages run is allowed.
    static bool TryRegisterForLayoutRebuild(CanvasElement* element);
    static void RegisterForLayoutRebuild(CanvasElement* element) { TryRegisterForLayoutRebuild(element); }
    // Refused with an error while the graphic stages run: the element would miss them.
    static bool RegisterForGraphicRebuild(CanvasElement* element);
    // Both completions run whether or not the element was queued.
    static void UnregisterForRebuild(CanvasElement* element);
    static bool IsRebuildingLayout() { return GetInstance()->m_InLayoutPass; }
    static bool IsRebuildingGraphics() { return GetInstance()->m_InGraphicPass; }

    static int32_t CountAncestors(Transform* transform);
    static int32_t CompareLayoutDepth(const pravix::Ref<CanvasElement>& a, const pravix::Ref<CanvasElement>& b);
    static bool IsValidForUpdate(CanvasElement* element);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void PerformUpdate();
    void CleanInvalidItems();
    // By index to the count read again at each step, so elements queued during the stage are reached.
    static void RebuildStage(ElementSet* queue, CanvasUpdateStage stage);

    PRAVIX_FIELD(m_InLayoutPass, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_InGraphicPass, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_LayoutQueue, pravix::kFieldPrivate, pravix::Ref<ElementSet>);
    PRAVIX_FIELD(m_GraphicQueue, pravix::kFieldPrivate, pravix::Ref<ElementSet>);

    static inline pravix::Ref<CanvasUpdateRegistry> s_Instance;
};
} // namespace TessalyEngine::UI
