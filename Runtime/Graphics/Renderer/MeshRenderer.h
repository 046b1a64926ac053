#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Graphics/Renderer/Renderer.h"

class Mesh;

// The renderer that draws its game object's mesh, given by the mesh filter or set directly, with an
// optional mesh of additional vertex streams. It listens to both meshes' change messages through its
// user nodes and takes its local bounds from the mesh. Its nodes draw the meshes' data as it was when they
// were made. Main thread only, except the node extraction's job form.
class MeshRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(MeshRenderer)

public:
    static constexpr int32_t kClassID = 23;

    MeshRenderer(MemLabel label, ObjectCreationMode creationMode);

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // After the renderer fields: "m_AdditionalVertexStreams" (PPtr<Mesh>, meta flags 1).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void UpdateLocalAABB() override;
    int32_t GetStaticBatchMeshID() const override;
    // The per-renderer path: uploads the meshes when dirty, has the mesh describe itself for batching and
    // makes a node that draws them; no node without a mesh.
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override;

    void SetSharedMesh(int32_t meshInstanceID);
    int32_t GetSharedMeshID() const { return m_MeshID; }
    // Resolves the mesh and the additional-streams mesh again and follows what changed.
    void UpdateCachedMeshes();
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    Mesh* GetCachedAdditionalMesh() const { return m_CachedAdditionalMesh; }

    PPtr<Mesh> m_AdditionalVertexStreams;

private:
    static void StaticInitialize();
    static void StaticCleanup();
    static void OnMeshModified(Object* receiver, int32_t messageID, MessageData* data);
    static void OnMeshDeleted(Object* receiver, int32_t messageID, MessageData* data);

    Mesh* m_CachedMesh = nullptr;
    Mesh* m_CachedAdditionalMesh = nullptr;
    UserListNode m_MeshNode{this};
    UserListNode m_AdditionalMeshNode{this};
    int32_t m_MeshID = 0;
};
