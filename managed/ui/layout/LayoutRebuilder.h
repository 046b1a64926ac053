#pragma once
#include <cstdint>

#include "managed/engine/Component.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/collections/UiObjectPool.h"

namespace TessalyEngine::UI
{
// Lays out one layout root's subtree in the registry's layout stage: horizontal sizes bottom-up, then
// horizontal placement top-down, then the same vertically, so vertical sizes may depend on widths. Equal
// to any rebuilder of the same root, so the registry queues one per root. Pooled. Main thread.
class LayoutRebuilder : public pravix::Object, public CanvasElement
{
    PRAVIX_OBJECT(LayoutRebuilder, pravix::Object)
public:
    using ComponentList = pravix::List<pravix::Ref<Component>>;
    using ComponentAction = void (*)(Component*);

    LayoutRebuilder() = default;

    // Queues the topmost rectangle whose layout depends on the rectangle's.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The four passes at once, outside the registry.
    static void RebuildNow(RectTransform* root);
    static void MarkRootForRebuild(RectTransform* root);
    static void OnDrivenPropertiesReapply(RectTransform* rect) { MarkLayoutForRebuild(rect); }
    // Keeps the order of the rest; entries that are not behaviours always stay.
    static void RemoveInactiveBehaviours(ComponentList* components);

    void Initialize(RectTransform* target);
    void Clear();

    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override { return m_Target; }
    void LayoutComplete() override;
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return TessalyEngine::Object::AreSame(m_Target, nullptr); }

    int32_t GetHashCode() override { return m_CachedHash; }
    bool Equals(pravix::Object* other) override;
    pravix::String* ToString() override;

    static UiObjectPool<LayoutRebuilder>* Pool();

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static void CalculateSizes(RectTransform* rect, ComponentAction action);
    static void ApplyLayout(RectTransform* rect, ComponentAction action);
    static void ReleaseToPool(LayoutRebuilder* rebuilder) { rebuilder->Clear(); }

    PRAVIX_FIELD_AS(m_Target, "target", pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    PRAVIX_FIELD_AS(m_CachedHash, "cachedHash", pravix::kFieldPrivate, int32_t) = 0;

    static inline pravix::Ref<UiObjectPool<LayoutRebuilder>> s_Rebuilders;
};
} // namespace TessalyEngine::UI
