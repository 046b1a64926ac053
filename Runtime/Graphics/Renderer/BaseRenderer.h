#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace Tessaly
{
class Component;
}
class GameObject;
class PageBumpAllocator;
class Transform;

// One visible renderer as the node extraction hands it to the node fill.
struct RenderNodeFillEntry
{
    float lodFade;
    uint32_t nodeIndex;
    // Over the queue's pages; the node's materials come from it.
    PageBumpAllocator* allocator;
};

// What culling, the renderer scene and the render nodes see of anything a camera can draw: renderer
// components and the transient intermediate renderers alike. The owner sets the dirty bytes when its
// transform or bounds change; the getters refresh lazily. Main thread, except that node fills run in
// extraction jobs, each renderer in one job only.
class BaseRenderer
{
public:
    // Renderer types up to this one are renderer components; larger ones are intermediate renderers.
    static constexpr uint32_t kLastComponentRendererType = 8;

    explicit BaseRenderer(uint32_t rendererType) : m_RendererData(rendererType) {}
    // Derived classes release the custom properties.
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Fills the entry's node from this renderer; returns the node index, or -1 when the queue's pages are
    // spent and no node was made (nothing is referenced then).
    virtual int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
    {
        return FillRenderNodeData(nodes, entry);
    }
    int32_t FillRenderNodeData(RenderNode* nodes, const RenderNodeFillEntry& entry);
    // The same from an extraction job, for a renderer whose transform information is up to date: -1,
    // holding no reference, also when a material is not ready (TryFillNodeMaterials); the caller defers
    // the renderer to the main thread then.
    int32_t TryFillRenderNodeData(RenderNode* nodes, const RenderNodeFillEntry& entry);
    // The node fill's materials without loading a material or building its shared data, for extraction
    // jobs: false, holding no reference, when a material is not loaded or not ready (the caller defers the
    // renderer to the main thread) or the pages are spent.
    bool TryFillNodeMaterials(PageBumpAllocator& allocator, RenderNode& node) const;
    // The visible-renderer callbacks of this renderer's type, with the current camera's view.
    virtual void InvokeVisibleCallbacks();
    virtual void BecameVisible() { m_RendererData.rendererFlags |= RendererData::kVisible; }
    virtual void BecameInvisible() { m_RendererData.rendererFlags &= static_cast<uint16_t>(~RendererData::kVisible); }
    virtual int GetLayer() const = 0;
    virtual int GetMaterialCount() const = 0;
    virtual int32_t GetMaterialID(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    // Whether the renderer draws with an additional vertex-stream mesh, whose realtime lightmap UVs come
    // already placed by the renderer's own scale-offset.
    virtual bool HasAdditionalVertexStreams() const { return false; }
    virtual int32_t GetStaticBatchMeshID() const { return 0; }
    // Called when the renderer joins the scene and at the start of a frame that needs motion vectors, so
    // the previous matrix is the last frame's.
    virtual void CopyWorldMatrix() { m_RendererData.prevWorldMatrix = m_RendererData.worldMatrix; }
    // Refreshes the world matrix, transform type and, when the bounds are dirty, both boxes.
    virtual void UpdateTransformInfo() = 0;
    // The renderer scene moved this renderer to another handle (-1 when it left the scene); only scene
    // members keep it, so intermediate renderers ignore it.
    virtual void SetSceneHandle(int32_t) {}

    AABB GetWorldAABB();
    AABB GetLocalAABB();

    uint32_t GetRendererType() const { return m_RendererData.GetRendererType(); }
    bool IsVisibleInScene() const { return (m_RendererData.rendererFlags & RendererData::kVisible) != 0; }
    // The component this renderer is, for renderer components; null for intermediate renderers.
    const Tessaly::Component* GetComponent() const;

    RendererData m_RendererData;
    bool transformDirty = true;
    bool boundsDirty = true;
    PPtr<GameObject> m_LightProbeVolumeOverride;
    PPtr<Transform> m_ProbeAnchor;

private:
    void RefreshTransformInfoIfDirty();
    void FillNodeCommon(RenderNode& node, const RenderNodeFillEntry& entry);
    void FillNodeProbes(RenderNode& node);
    const Transform* ResolveProbeAnchor() const;
    bool FillNodeMaterials(RenderNode& node, PageBumpAllocator& allocator) const;
};

// Clears an already filled node's light- and reflection-probe use.
void ClearNodeProbeUsage(RenderNode& node);

// Calls every entry of a visible-renderer list in registration order, user data first where given.
void InvokeRendererCallbackList(VisibleRenderersCallbackList& list, BaseRenderer* const* renderers, size_t count,
                                Camera* camera, const Matrix4x4f& worldToCamera);
