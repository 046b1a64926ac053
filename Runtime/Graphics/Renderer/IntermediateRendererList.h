#pragma once
#include <cstddef>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Graphics/Renderer/RendererSceneItem.h"

class IntermediateRenderer;

// The intermediate renderers one camera (or every camera) draws this frame, as scene items with their
// world bounds. The list owns its renderers. Main thread.
class IntermediateRendererList
{
public:
    IntermediateRendererList() = default;
    // Destroys every renderer left.
    ~IntermediateRendererList() { Truncate(0); }
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    void Add(IntermediateRenderer* renderer);
    // Destroys the renderers from count on.
    void Truncate(size_t count);

    size_t GetCount() const { return m_Items.size(); }
    const RendererSceneItem* GetItems() const { return m_Items.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }

private:
    dynamic_array<RendererSceneItem> m_Items;
    dynamic_array<AABB> m_Bounds;
};
