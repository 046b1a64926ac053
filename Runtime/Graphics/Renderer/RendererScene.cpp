#include "Runtime/Graphics/Renderer/RendererScene.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"

namespace rendererscenedetail
{
RendererScene* s_Scene = nullptr;

// Notification walks count as rendering, so a renderer that a notification disables waits to leave.
class RenderingScope
{
public:
    explicit RenderingScope(RendererScene& scene) : m_Scene(scene) { m_Scene.SetRendering(true); }
    ~RenderingScope() { m_Scene.SetRendering(false); }
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;

private:
    RendererScene& m_Scene;
};

void NotifyVisibleFromCull(void* scene, const VisibleIndexList* lists, const RendererSource*)
{
    const VisibleIndexList& visibleStatic = lists[kStaticSceneRenderers];
    const VisibleIndexList& visibleDynamic = lists[kDynamicSceneRenderers];
    static_cast<RendererScene*>(scene)->NotifyVisible(visibleStatic.indices, visibleStatic.count,
                                                      visibleDynamic.indices, visibleDynamic.count);
}
} // namespace rendererscenedetail

RendererScene::RendererScene()
{
    EngineCallbacks::Get().renderersCulled.Register(nullptr, &rendererscenedetail::NotifyVisibleFromCull, this);
}

RendererScene::~RendererScene()
{
    EngineCallbacks::Get().renderersCulled.Unregister(&rendererscenedetail::NotifyVisibleFromCull, this);
}

int32_t RendererScene::AddRenderer(BaseRenderer* renderer)
{
    if (IsRendering())
    {
        const Tessaly::Component* component = renderer != nullptr ? renderer->GetComponent() : nullptr;
        const char* name = renderer == nullptr ? "<null>" : component != nullptr ? component->GetName() : "";
        ReportMessage(FormatToString("Enabling or adding a Renderer during rendering; this is not allowed. Renderer "
                                     "'%s' will not be added.",
                                     name)
                          .c_str(),
                      0, __FILE__, __LINE__, kLogError, component != nullptr ? component->GetInstanceID() : 0);
        return -1;
    }
    if (renderer == nullptr)
        return -1;
    const AABB worldBounds = renderer->GetWorldAABB();
    renderer->CopyWorldMatrix();
    const int32_t handle = static_cast<int32_t>(items.size());
    RendererSceneItem item;
    item.renderer = renderer;
    item.layer = static_cast<uint32_t>(renderer->GetLayer());
    items.push_back(item);
    bounds.push_back(worldBounds);
    visibility.push_back(0);
    return handle;
}

BaseRenderer* RendererScene::RemoveRenderer(int32_t handle)
{
    if (!IsValidHandle(handle))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    RendererSceneItem& item = items[handle];
    BaseRenderer* removed = item.renderer;
    if (IsRendering())
    {
        // Queued once: a second entry would remove whichever renderer has moved into the handle meanwhile.
        if ((item.flags & RendererSceneItem::kRemovalPending) == 0)
        {
            pendingRemovals.push_back(handle);
            item.flags |= RendererSceneItem::kRemovalPending;
        }
        return removed;
    }
    const int32_t last = static_cast<int32_t>(items.size()) - 1;
    if (last != handle && items[last].renderer != nullptr)
    {
        items[handle] = items[last];
        bounds[handle] = bounds[last];
        visibility[handle] = visibility[last];
        if ((items[handle].flags & RendererSceneItem::kBoundsDirtyQueued) != 0)
            dirtyBounds.push_back(handle);
        items[handle].renderer->SetSceneHandle(handle);
    }
    ShrinkByOne();
    return removed;
}

void RendererScene::ShrinkByOne()
{
    const size_t count = items.size() - 1;
    items.resize(count);
    bounds.resize(count);
    visibility.resize(count);
}

void RendererScene::ApplyPendingRemovals()
{
    // Applying now would change the arrays under the walk that is still reading them.
    if (IsRendering() || pendingRemovals.empty())
        return;
    std::sort(pendingRemovals.begin(), pendingRemovals.end());
    for (size_t i = pendingRemovals.size(); i-- > 0;)
        RemoveRenderer(pendingRemovals[i]);
    pendingRemovals.clear();
}

void RendererScene::NotifyVisible(const int32_t* staticIndices, size_t staticCount, const int32_t* dynamicIndices,
                                  size_t dynamicCount)
{
    const size_t staticItems = GetStaticCount();
    for (size_t i = 0; i < staticCount; i++)
        if (staticIndices[i] >= 0 && static_cast<size_t>(staticIndices[i]) < staticItems)
            visibility[staticIndices[i]] |= kVisibleThisFrame;
    for (size_t i = 0; i < dynamicCount; i++)
        if (dynamicIndices[i] >= 0 && static_cast<size_t>(dynamicIndices[i]) < GetDynamicCount())
            visibility[staticItems + dynamicIndices[i]] |= kVisibleThisFrame;

    rendererscenedetail::RenderingScope rendering(*this);
    for (size_t i = 0; i < items.size(); i++)
    {
        if (visibility[i] != kVisibleThisFrame || items[i].renderer == nullptr)
            continue;
        items[i].renderer->BecameVisible();
        visibility[i] |= kBecameVisibleSent;
    }
}

void RendererScene::EndFrameVisibility()
{
    {
        rendererscenedetail::RenderingScope rendering(*this);
        for (size_t i = 0; i < items.size(); i++)
        {
            if (visibility[i] == kVisibleLastFrame && items[i].renderer != nullptr)
                items[i].renderer->BecameInvisible();
            visibility[i] = static_cast<uint8_t>((visibility[i] & kVisibleThisFrame) << 1);
        }
    }
    ApplyPendingRemovals();
}

void RendererScene::CopyWorldMatrices()
{
    for (RendererSceneItem& item : items)
        if (item.renderer != nullptr)
            item.renderer->CopyWorldMatrix();
}

void RendererScene::MarkBoundsDirty(int32_t handle)
{
    if (!IsValidHandle(handle) || (items[handle].flags & RendererSceneItem::kBoundsDirtyQueued) != 0)
        return;
    items[handle].flags |= RendererSceneItem::kBoundsDirtyQueued;
    dirtyBounds.push_back(handle);
}

void RendererScene::RefreshDirtyBounds()
{
    for (int32_t handle : dirtyBounds)
    {
        if (!IsValidHandle(handle) || (items[handle].flags & RendererSceneItem::kBoundsDirtyQueued) == 0)
            continue;
        bounds[handle] = items[handle].renderer->GetWorldAABB();
        items[handle].flags &= static_cast<uint8_t>(~RendererSceneItem::kBoundsDirtyQueued);
    }
    dirtyBounds.clear();
}

void RendererScene::RefreshEntry(int32_t handle, const AABB& worldBounds, uint32_t layer, bool willRenderObject)
{
    if (!IsValidHandle(handle))
        return;
    bounds[handle] = worldBounds;
    RendererSceneItem& item = items[handle];
    item.flags &= static_cast<uint8_t>(~RendererSceneItem::kBoundsDirtyQueued);
    item.layer = layer;
    item.lodGroupIndex = 0;
    item.lodMask = 0;
    SetWillRenderObject(handle, willRenderObject);
}

void RendererScene::SetLayer(int32_t handle, uint32_t layer)
{
    if (IsValidHandle(handle))
        items[handle].layer = layer;
}

void RendererScene::SetWillRenderObject(int32_t handle, bool willRenderObject)
{
    if (!IsValidHandle(handle))
        return;
    uint8_t& flags = items[handle].flags;
    flags = static_cast<uint8_t>(willRenderObject ? flags | RendererSceneItem::kWillRenderObject
                                                  : flags & ~RendererSceneItem::kWillRenderObject);
}

RendererScene* GetRendererScene()
{
    return rendererscenedetail::s_Scene;
}

void CreateRendererScene()
{
    if (rendererscenedetail::s_Scene != nullptr)
        return;
    void* memory =
        AllocateWithLabelOrExit(sizeof(RendererScene), alignof(RendererScene), kMemRenderer, __FILE__, __LINE__);
    rendererscenedetail::s_Scene = new (memory) RendererScene();
}

void DestroyRendererScene()
{
    if (rendererscenedetail::s_Scene == nullptr)
        return;
    rendererscenedetail::s_Scene->~RendererScene();
    FreeWithLabel(rendererscenedetail::s_Scene, kMemRenderer);
    rendererscenedetail::s_Scene = nullptr;
}
