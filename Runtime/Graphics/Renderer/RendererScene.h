#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer/RendererSceneItem.h"

// The registry of every enabled renderer that culling walks. A handle is the index of the renderer's
// item; the items have no gaps, so a removal moves the last item into the hole and tells that renderer
// its new handle. While any camera
// renders (or a notification walk runs) additions are refused and removals wait. Main thread only;
// culling jobs read the arrays while the scene cannot change.
class RendererScene
{
public:
    enum Visibility : uint8_t
    {
        kVisibleThisFrame = 1 << 0,
        kVisibleLastFrame = 1 << 1,
        kBecameVisibleSent = 1 << 2,
    };

    // Listens to culling's visible lists from construction to destruction.
    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The renderer's handle, or -1 with an error while rendering.
    int32_t AddRenderer(BaseRenderer* renderer);
    // The removed renderer (still in place until the removals apply while rendering), or null with an
    // error for a handle that is not in the scene.
    BaseRenderer* RemoveRenderer(int32_t handle);
    void SetRendering(bool rendering) { renderingDepth += rendering ? 1 : -1; }
    bool IsRendering() const { return renderingDepth > 0; }
    void ApplyPendingRemovals();

    // Culling's visible lists: indices into the static items and into the dynamic items.
    void NotifyVisible(const int32_t* staticIndices, size_t staticCount, const int32_t* dynamicIndices,
                       size_t dynamicCount);
    // The frame-end step: renderers seen last frame and not in this one hear of it, and this frame's
    // visibility becomes last frame's.
    void EndFrameVisibility();
    void CopyWorldMatrices();

    // Queues the handle's bounds for the next refresh; the owner calls it when its bounds change.
    void MarkBoundsDirty(int32_t handle);
    void RefreshDirtyBounds();
    // What the owner of a handle writes into its item: its current bounds (the queued refresh is no
    // longer needed), its layer and whether a script wants OnWillRenderObject.
    void RefreshEntry(int32_t handle, const AABB& worldBounds, uint32_t layer, bool willRenderObject);
    void SetLayer(int32_t handle, uint32_t layer);
    void SetWillRenderObject(int32_t handle, bool willRenderObject);
    // The static part is laid out by occlusion data, which needs an occlusion module; none is installed,
    // so every item is dynamic.
    size_t GetStaticCount() const { return 0; }
    size_t GetDynamicCount() const { return items.size() - GetStaticCount(); }
    size_t GetItemCount() const { return items.size(); }
    const RendererSceneItem* GetItems() const { return items.data(); }
    const AABB* GetBounds() const { return bounds.data(); }
    const RendererSceneItem* GetDynamicItems() const { return items.data() + GetStaticCount(); }
    const AABB* GetDynamicBounds() const { return bounds.data() + GetStaticCount(); }

    // Drawn by every camera; emptied at the end of each frame.
    IntermediateRendererList& GetIntermediateRenderers() { return intermediateRenderers; }

private:
    bool IsValidHandle(int32_t handle) const { return handle >= 0 && static_cast<size_t>(handle) < items.size(); }
    void ShrinkByOne();

    IntermediateRendererList intermediateRenderers;
    dynamic_array<int32_t> pendingRemovals;
    dynamic_array<RendererSceneItem> items;
    dynamic_array<AABB> bounds;
    dynamic_array<uint8_t> visibility;
    dynamic_array<int32_t> dirtyBounds;
    int32_t renderingDepth = 0;
};

// The scene the renderer module keeps from start-up to clean-up; null outside them.
RendererScene* GetRendererScene();
void CreateRendererScene();
void DestroyRendererScene();
