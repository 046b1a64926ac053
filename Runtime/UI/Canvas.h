#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Renderer/AssetUser.h"
#include "Runtime/UI/CanvasBatch.h"
#include "Runtime/UI/CanvasBatchBuilder.h"

class Camera;
class GfxDevice;
class IntermediateRendererList;
class Material;
class SharedGfxBuffer;
class VertexDeclaration;

namespace UI
{
class RectTransform;

// How a root canvas is drawn: over everything on its display, in front of its camera, or in the world.
enum CanvasRenderMode : int32_t
{
    kScreenSpaceOverlay = 0,
    kScreenSpaceCamera = 1,
    kWorldSpace = 2,
};

// The surface user-interface elements are drawn on. A root canvas (one without a canvas above it)
// batches every canvas renderer below it, nested canvases included, in hierarchy order into one vertex
// and one index buffer with one batch per run of equal material, texture and clip; it rebuilds only
// after one of them changed. A nested canvas that overrides sorting batches its own part of the
// hierarchy in the same way. Main thread.
class Canvas : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Canvas)

public:
    static constexpr int32_t kClassID = 223;
    static constexpr float kMinimumScale = 0.0001f;

    Canvas(MemLabel label, ObjectCreationMode creationMode);
    ~Canvas() override;

    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;
    // Tells the users the canvas is going, and makes every batch renderer let go of its geometry.
    void CleanupBeforeDestroy() override;

    // The canvas above this one, or null for a root.
    Canvas* GetParentCanvas() const;
    Canvas& GetRootCanvas();
    bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
    RectTransform* GetRectTransform() const;

    void SetRenderMode(CanvasRenderMode mode);
    // The root's mode; a camera canvas whose camera does not resolve reads as an overlay.
    CanvasRenderMode GetRenderMode();
    void SetCamera(Camera* camera);
    int32_t GetRootCameraID();
    Camera* GetRootCamera();

    // On the root: at least kMinimumScale; NaN and an equal value are ignored. The root's rectangle and
    // everything below it hear "OnRectTransformDimensionsChange".
    void SetScaleFactor(float scale);
    float GetScaleFactor();
    void SetReferencePixelsPerUnit(float value);
    float GetReferencePixelsPerUnit();
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    // Of the canvas or its nearest ancestor that is a root or overrides pixel-perfect.
    bool GetPixelPerfect();
    // A nested canvas that overrides sorting takes its own sorting order and layer and is drawn apart from
    // its parent canvas's batches; off, it sorts and batches with the canvas above it. Nothing on a root.
    // Its game object and everything below hear "OnCanvasHierarchyChanged".
    void SetOverrideSorting(bool value);
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    // The canvas itself or its nearest ancestor that is a root or overrides sorting.
    Canvas& GetSortingOwner();
    bool IsSortingOwner() const { return m_OverrideSorting || IsRootCanvas(); }
    // Batches the renderers below it itself: a root, or an enabled nested canvas that overrides sorting.
    bool IsBatchOwner() const { return IsRootCanvas() || (m_OverrideSorting && IsActiveAndEnabled()); }
    // The canvas itself or its nearest ancestor that is a batch owner.
    Canvas& GetBatchOwner();
    // The sorting owner's order, 16 bits signed; setting it on a canvas that is no sorting owner does
    // nothing. Setting it re-sorts the overlay canvases.
    void SetSortingOrder(int32_t order);
    int32_t GetSortingOrder();
    // The sorting owner's layer; ignored on overlay canvases and on those that are no sorting owner; an
    // unknown id becomes 0.
    void SetSortingLayerID(int32_t id);
    int32_t GetSortingLayerID();
    int32_t GetSortingLayerValue();
    void SetTargetDisplay(int32_t display) { m_TargetDisplay = static_cast<int8_t>(display); }
    int32_t GetTargetDisplay();

    // The shared materials of canvas renderers, made on first use from "UI/Default" and "UI/DefaultETC1"
    // (the error shader when the shader is missing), hidden and never saved; remade only once destroyed.
    static Material* GetDefaultCanvasMaterial();
    static Material* GetETC1SupportedCanvasMaterial();
    // The module's clean-up: the materials are forgotten, not destroyed.
    static void ForgetCanvasMaterials();

    UserList& GetUsers() { return m_Users; }

    // Batching, on batch owners.
    void SetDirty() { m_Dirty = true; }
    bool IsDirty() const { return m_Dirty; }
    // Rebuilds the geometry and batches when something below changed; false when there was nothing to do.
    bool UpdateBatches();
    const dynamic_array<CanvasBatch>& GetBatches() const { return m_Batches; }
    const dynamic_array<UIVertex>& GetVertices() const { return m_Vertices; }
    const dynamic_array<uint16_t>& GetIndices() const { return m_Indices; }
    // Of the last rebuild's vertices, the share the rebuilding thread made itself.
    float GetCallerVertexShare() const { return m_Builder.GetCallerVertexShare(); }
    // Draws every batch with the device's current matrices.
    void DrawBatches(GfxDevice& device);
    // One batch renderer per batch into a camera's list, drawn in this canvas's sorting place.
    void AddBatchRenderers(IntermediateRendererList& list);
    AssetUserList& GetBatchRenderers() { return m_BatchRenderers; }
    // The canvas renderers' vertex layout.
    static uint32_t GetChannelMask();

private:
    void ReleaseBatches();
    bool Upload(GfxDevice& device);
    void SendDimensionsChanged();

    UserList m_Users;
    AssetUserList m_BatchRenderers;
    dynamic_array<UIVertex> m_Vertices{kMemGeometry};
    dynamic_array<uint16_t> m_Indices{kMemGeometry};
    dynamic_array<CanvasBatch> m_Batches{kMemRenderer};
    CanvasBatchBuilder m_Builder{m_Vertices, m_Indices, m_Batches};
    SharedGfxBuffer* m_VertexBuffer = nullptr;
    SharedGfxBuffer* m_IndexBuffer = nullptr;
    bool m_Uploaded = false;
    bool m_Dirty = true;

    int32_t m_Camera = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingLayerValue = 0;
    int16_t m_SortingOrder = 0;
    CanvasRenderMode m_RenderMode = kScreenSpaceOverlay;
    int8_t m_TargetDisplay = 0;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_OverrideSorting = false;
};
} // namespace UI
