#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"

class Material;
class Mesh;
class SharedMeshData;
class Texture;

namespace UI
{
// What changed on a canvas renderer since its canvas last took it into a batch; each setter raises its
// bits, and the canvas clears the mask when it takes the renderer in.
enum CanvasRendererChange : uint16_t
{
    kCanvasRendererColorChanged = 0x840,
    kCanvasRendererClipChanged = 0x810,
    kCanvasRendererCullChanged = 0xa00,
    kCanvasRendererMaterialsChanged = 0x808,
    kCanvasRendererMeshChanged = 0x825,
    kCanvasRendererCleared = 0xc6d,
    // The bits "has moved" reads.
    kCanvasRendererMovedMask = 0x407,
};

// The geometry of one user-interface element as its canvas batches it: a mesh drawn in the element's
// transform, tinted by a colour and the alpha of the canvas groups above it, with its materials and
// texture. Every change tells the canvas manager that the element's canvas must rebuild. Main thread.
class CanvasRenderer : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(CanvasRenderer)

public:
    static constexpr int32_t kClassID = 222;
    static constexpr int kMaxSubMeshes = 8;

    CanvasRenderer(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    ~CanvasRenderer() override;

    void CleanupBeforeDestroy() override;
    void OnRemovedFromGameObject() override;
    // Its canvas rebuilds without it.
    void OnDeactivate(DeactivateOperation deactivateOperation) override;

    // Raises the colour bits even when the colour is the same.
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Nothing when clipping is already on with exactly that rectangle.
    void EnableRectClipping(const Rectf& rect);
    void DisableRectClipping();
    bool IsClipping() const { return m_ClippingEnabled; }
    const Rectf& GetClipRect() const { return m_ClipRect; }
    void SetHasPopInstruction(bool value);
    bool GetHasPopInstruction() const { return m_HasPopInstruction; }

    // Resizing adds empty slots.
    void SetMaterialCount(int count);
    int GetMaterialCount() const { return static_cast<int>(m_Materials.size()); }
    void SetPopMaterialCount(int count);
    int GetPopMaterialCount() const { return static_cast<int>(m_PopMaterials.size()); }
    // An index outside the slots logs an error and changes nothing.
    void SetMaterial(Material* material, int index);
    void SetPopMaterial(Material* material, int index);
    int32_t GetMaterialID(int index) const { return m_Materials[index].GetInstanceID(); }
    int32_t GetPopMaterialID(int index) const { return m_PopMaterials[index].GetInstanceID(); }

    // A change only when the texture or its dimension differs.
    void SetTexture(Texture* texture);
    int32_t GetTextureID() const { return m_Texture.GetInstanceID(); }
    void SetAlphaTexture(Texture* texture);
    int32_t GetAlphaTextureID() const { return m_AlphaTexture.GetInstanceID(); }

    // Shares the mesh's data as it is now; a later edit of the mesh needs another SetMesh. More than
    // kMaxSubMeshes sub-meshes are reported, and the extra ones are not drawn.
    void SetMesh(Mesh* mesh);
    // Null without a mesh.
    const SharedMeshData* GetMeshData() const { return m_MeshData; }
    const AABB& GetMeshBounds() const { return m_MeshBounds; }

    // No mesh, white, no materials, no textures.
    void Clear();
    void SetCull(bool cull);
    bool GetCull() const { return m_Cull; }

    uint16_t GetChangeMask() const { return m_ChangeMask; }
    bool HasMoved() const { return (m_ChangeMask & kCanvasRendererMovedMask) != 0; }
    // The renderer's position in its canvas's draw order, -1 outside any batch.
    int32_t GetAbsoluteDepth() const { return m_AbsoluteDepth; }

    // The canvas's side: the renderer was taken into a batch at that depth (-1: left out of every batch).
    void SyncedIntoBatch(int32_t depth);
    // The groups above this renderer changed: its colour must be applied again.
    void OnGroupAlphaChanged() { MarkChanged(kCanvasRendererColorChanged); }

private:
    static void StaticInitialize();
    // Its transform or one above it moved, or is about to move to another parent or has: the canvas it
    // belongs to then rebuilds, without it or with it in its new place.
    static void OnTransformChanged(Object* receiver, int32_t messageID, MessageData* data);
    void MarkChanged(uint16_t bits);
    void ReleaseMesh();
    static bool SetSlot(dynamic_array<PPtr<Material>>& slots, Material* material, int index);
    static bool Resize(dynamic_array<PPtr<Material>>& slots, int count);

    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    Rectf m_ClipRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    dynamic_array<PPtr<Material>> m_Materials{kMemRenderer};
    dynamic_array<PPtr<Material>> m_PopMaterials{kMemRenderer};
    PPtr<Texture> m_Texture;
    int32_t m_TextureDimension = 0;
    PPtr<Texture> m_AlphaTexture;
    SharedMeshData* m_MeshData = nullptr;
    AABB m_MeshBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    int32_t m_AbsoluteDepth = -1;
    uint16_t m_ChangeMask = 0;
    bool m_ClippingEnabled = false;
    bool m_HasPopInstruction = false;
    bool m_Cull = false;
};
} // namespace UI
