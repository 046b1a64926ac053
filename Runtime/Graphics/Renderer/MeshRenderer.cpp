#include "Runtime/Graphics/Renderer/MeshRenderer.h"

#include <algorithm>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshRenderNode.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"
#include "Runtime/Graphics/Renderer/RendererTypeCallbacks.h"

ClassTypeRecord MeshRenderer::s_TypeRecord;

void MeshRenderer::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<MeshRenderer>(&Renderer::s_TypeRecord, kClassID, "MeshRenderer", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    registration.staticInitialize = &MeshRenderer::StaticInitialize;
    registration.staticCleanup = &MeshRenderer::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

void MeshRenderer::StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(s_TypeRecord, kOnDidModifyMeshBounds, &MeshRenderer::OnMeshModified, nullptr);
    messages.RegisterHandler(s_TypeRecord, kOnDidModifyMesh, &MeshRenderer::OnMeshModified, nullptr);
    messages.RegisterHandler(s_TypeRecord, kOnDidModifyMeshDelete, &MeshRenderer::OnMeshDeleted, nullptr);
    RegisterRendererTypeCallbacks(kMeshRendererType, &ExtractMeshNodesOnMainThread, &ExtractMeshNodesOnJob, nullptr,
                                  nullptr);
}

void MeshRenderer::StaticCleanup()
{
    UnregisterRendererTypeCallbacks(kMeshRendererType);
}

void MeshRenderer::OnMeshModified(Object* receiver, int32_t, MessageData*)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.transformDirty = true;
    renderer.BoundsChanged();
}

// The mesh has already unlinked the nodes.
void MeshRenderer::OnMeshDeleted(Object* receiver, int32_t, MessageData*)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_CachedMesh = nullptr;
    renderer.m_CachedAdditionalMesh = nullptr;
}

template <class TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    transfer.Transfer(m_AdditionalVertexStreams, "m_AdditionalVertexStreams", kMetaCompactForm);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(MeshRenderer)

MeshRenderer::MeshRenderer(MemLabel label, ObjectCreationMode creationMode)
    : Renderer(label, creationMode, kMeshRendererType)
{
}

void MeshRenderer::CleanupBeforeDestroy()
{
    m_MeshNode.Clear();
    m_AdditionalMeshNode.Clear();
    Renderer::CleanupBeforeDestroy();
}

void MeshRenderer::AwakeAfterLoad(AwakeMode awakeMode)
{
    Renderer::AwakeAfterLoad(awakeMode);
    UpdateCachedMeshes();
}

void MeshRenderer::SetSharedMesh(int32_t meshInstanceID)
{
    m_MeshID = meshInstanceID;
    UpdateCachedMeshes();
}

void MeshRenderer::UpdateCachedMeshes()
{
    Mesh* mesh = PPtr<Mesh>(m_MeshID).Dereference();
    if (mesh != m_CachedMesh)
    {
        // Static batches were built from the old mesh.
        if (m_CachedMesh != nullptr)
            ClearStaticBatchInfo();
        m_CachedMesh = mesh;
        transformDirty = true;
        BoundsChanged();
        m_MeshNode.Clear();
        if (mesh != nullptr)
            mesh->GetUsers().AddUser(m_MeshNode);
    }
    Mesh* additional = m_AdditionalVertexStreams.Dereference();
    if (additional != m_CachedAdditionalMesh)
    {
        m_CachedAdditionalMesh = additional;
        m_AdditionalMeshNode.Clear();
        if (additional != nullptr)
            additional->GetUsers().AddUser(m_AdditionalMeshNode);
    }
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_RendererData.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    const size_t first = m_RendererData.staticBatchFirstSubMesh;
    const size_t count = m_RendererData.staticBatchSubMeshCount;
    // A batch that names sub-meshes the mesh lacks falls back to the whole mesh's bounds.
    if (count == 0 || first + count > m_CachedMesh->SubMeshCount())
    {
        local = m_CachedMesh->GetLocalAABB();
        return;
    }
    Vector3f low = m_CachedMesh->GetSubMesh(first).localAABB.GetMin();
    Vector3f high = m_CachedMesh->GetSubMesh(first).localAABB.GetMax();
    for (size_t i = first + 1; i < first + count; i++)
    {
        const AABB& box = m_CachedMesh->GetSubMesh(i).localAABB;
        const Vector3f boxLow = box.GetMin();
        const Vector3f boxHigh = box.GetMax();
        low = Vector3f(std::min(low.x, boxLow.x), std::min(low.y, boxLow.y), std::min(low.z, boxLow.z));
        high = Vector3f(std::max(high.x, boxHigh.x), std::max(high.y, boxHigh.y), std::max(high.z, boxHigh.z));
    }
    local = AABB((low + high) * 0.5f, (high - low) * 0.5f);
}

int32_t MeshRenderer::GetStaticBatchMeshID() const
{
    if (m_CachedMesh == nullptr || m_RendererData.staticBatchSubMeshCount == 0)
        return 0;
    return m_CachedMesh->GetInstanceID();
}

int32_t MeshRenderer::FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    if (m_CachedMesh == nullptr)
        return -1;
    m_CachedMesh->PrepareForNodes();
    if (m_CachedAdditionalMesh != nullptr)
        m_CachedAdditionalMesh->UploadIfDirty();
    // The record first: a node that could not get it would hold references no queue gives back.
    MeshRenderNodeData* data = AllocateMeshNodeData(*entry.allocator);
    if (data == nullptr)
        return -1;
    const int32_t index = FillRenderNodeData(nodes, entry);
    if (index < 0)
        return -1;
    InstallMeshNodeData(nodes[index], *data, *this);
    return index;
}
