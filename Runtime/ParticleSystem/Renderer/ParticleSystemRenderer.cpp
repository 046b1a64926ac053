#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

#include <algorithm>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderNode.h"
#include "Runtime/ParticleSystem/Renderer/StripToTriangleList.h"

namespace
{
// Particles and trails.
constexpr int kMaterialSlots = 2;
// Carried by the nodes of vector values.
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;
const char* const kMeshFieldNames[ParticleSystemRenderer::kMaxMeshes] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};
} // namespace

ClassTypeRecord ParticleSystemRenderer::s_TypeRecord;

void ParticleSystemRenderer::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<ParticleSystemRenderer>(&Renderer::s_TypeRecord, kClassID,
                                                                                   "ParticleSystemRenderer", "", false);
    registration.isSealed = 1;
    registration.staticInitialize = &ParticleSystemRenderer::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void ParticleSystemRenderer::StaticInitialize()
{
    // Meshes announce their destruction with this message, while their users are still linked.
    GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnDidModifyMeshDelete, &ParticleSystemRenderer::OnMeshDeleted,
                                         nullptr);
}

void ParticleSystemRenderer::OnMeshDeleted(Object* receiver, int32_t, MessageData*)
{
    static_cast<ParticleSystemRenderer*>(receiver)->DropMeshesBeingDestroyed();
}

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.SetFieldVersion(kVersion);
    const ParticleSystemRenderMode modeBefore = m_RenderMode;

    uint16_t renderMode = m_RenderMode;
    transfer.Transfer(renderMode, "m_RenderMode");
    uint16_t sortMode = m_SortMode;
    transfer.Transfer(sortMode, "m_SortMode");
    transfer.Transfer(m_MinParticleSize, "m_MinParticleSize");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    int32_t alignment = m_RenderAlignment;
    transfer.Transfer(alignment, "m_RenderAlignment");
    transfer.Transfer(m_Pivot, "m_Pivot", kVectorNodeMetaFlag);
    transfer.Transfer(m_UseCustomVertexStreams, "m_UseCustomVertexStreams");
    transfer.Align();
    transfer.Transfer(m_VertexStreamMask, "m_VertexStreamMask");
    for (int i = 0; i < kMaxMeshes; ++i)
        transfer.Transfer(m_Mesh[i], kMeshFieldNames[i]);

    if constexpr (kIsReadingTransfer<TransferFunction>)
    {
        m_RenderMode = static_cast<ParticleSystemRenderMode>(renderMode);
        m_SortMode = static_cast<ParticleSystemSortMode>(sortMode);
        m_RenderAlignment = static_cast<ParticleSystemRenderAlignment>(alignment);
    }
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Before version 2 a stream mask other than the default was the only sign of custom streams.
        if (transfer.IsStoredVersionAtMost(1) && m_VertexStreamMask != kDefaultVertexStreamMask)
            m_UseCustomVertexStreams = true;
    }
    // Another render mode needs other streams: force the layout to be built again.
    if (m_RenderMode != modeBefore)
        m_AppliedCustomVertexStreams = !m_UseCustomVertexStreams;
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ParticleSystemRenderer)

ParticleSystemRenderer::ParticleSystemRenderer(MemLabel label, ObjectCreationMode creationMode)
    : Renderer(label, creationMode, kParticleSystemRendererType)
{
    // Particles cast and receive no shadows and use no reflection probes until told to.
    m_RendererData.rendererFlags &= static_cast<uint16_t>(
        ~(RendererData::kCastShadowsMask | RendererData::kReceiveShadows | RendererData::kReflectionProbeUsageMask));
}

void ParticleSystemRenderer::CleanupBeforeDestroy()
{
    for (UserListNode& node : m_MeshUsers)
        node.Clear();
    Renderer::CleanupBeforeDestroy();
}

void ParticleSystemRenderer::AwakeAfterLoad(AwakeMode awakeMode)
{
    Renderer::AwakeAfterLoad(awakeMode);
    if (GetMaterialCount() < kMaterialSlots)
        SetMaterialCount(kMaterialSlots);
    RefreshMeshes();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    m_MinParticleSize = std::max(m_MinParticleSize, 0.0f);
    m_MaxParticleSize = std::max(m_MaxParticleSize, m_MinParticleSize);
    m_NormalDirection = std::clamp(m_NormalDirection, 0.0f, 1.0f);
}

void ParticleSystemRenderer::ResetToDefaults()
{
    Renderer::ResetToDefaults();
    m_RenderMode = kParticleRenderBillboard;
    m_SortMode = kParticleSortNone;
    m_MinParticleSize = 0.0f;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    m_RenderAlignment = kParticleAlignView;
    m_Pivot = Vector3f(0.0f, 0.0f, 0.0f);
    m_UseCustomVertexStreams = false;
    m_VertexStreamMask = kDefaultVertexStreamMask;
    m_MaxMeshExtent = 0.0f;
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        m_Mesh[slot] = PPtr<Mesh>();
        ClearResolvedMesh(slot);
    }
}

void ParticleSystemRenderer::ClearResolvedMesh(int slot)
{
    m_ResolvedMeshes[slot] = nullptr;
    m_MeshUsers[slot].Clear();
    m_ConvertedIndices[slot].clear();
}

void ParticleSystemRenderer::RefreshMeshes()
{
    m_MaxMeshExtent = 0.0f;
    for (int slot = 0; slot < kMaxMeshes; ++slot)
        ClearResolvedMesh(slot);
    int next = 0;
    for (const PPtr<Mesh>& reference : m_Mesh)
    {
        Mesh* mesh = reference.Dereference();
        // A mesh of several sub-meshes cannot be drawn as one particle and is passed over.
        if (mesh == nullptr || mesh->SubMeshCount() != 1)
            continue;
        m_ResolvedMeshes[next] = mesh;
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            if (const uint16_t* strip = mesh->GetSubMeshIndexPointer(0))
                ConvertStripToTriangleList(strip, subMesh.indexCount, m_ConvertedIndices[next]);
        }
        mesh->GetUsers().AddUser(m_MeshUsers[next]);
        m_MaxMeshExtent = std::max(m_MaxMeshExtent, Magnitude(mesh->GetLocalAABB().m_Extent));
        ++next;
    }
}

void ParticleSystemRenderer::DropMeshesBeingDestroyed()
{
    // A mesh being destroyed has already left the instance-id map; the ids still there are cleared.
    int32_t ids[kMaxMeshes] = {};
    for (int slot = 0; slot < kMaxMeshes; ++slot)
        ids[slot] = m_ResolvedMeshes[slot] != nullptr ? m_ResolvedMeshes[slot]->GetInstanceID() : 0;
    ClearLoadedInstanceIDs(ids, kMaxMeshes);
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        if (ids[slot] != 0)
            ClearResolvedMesh(slot);
    }
}

void ParticleSystemRenderer::SetSystemWorldBounds(const AABB& bounds)
{
    m_SystemWorldBounds = bounds;
    BoundsChanged();
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    Renderer::UpdateTransformInfo();
    m_RendererData.worldAABB = m_SystemWorldBounds;
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    Matrix4x4f worldToLocal;
    if (!Matrix4x4f::InvertAffine(m_RendererData.worldMatrix, worldToLocal))
        worldToLocal = Matrix4x4f::identity;
    m_RendererData.localAABB = TransformBoundingBox(m_SystemWorldBounds, worldToLocal);
}

int32_t ParticleSystemRenderer::FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    const int32_t index = FillRenderNodeData(nodes, entry);
    if (index < 0)
        return -1;
    // A node whose data found no room keeps no draw callbacks and draws nothing.
    InstallParticleNodeData(nodes[index], *entry.allocator, *this);
    return index;
}

void ParticleSystemRenderer::UpdateVertexLayout()
{
    m_VertexFormat = ComputeParticleVertexFormat(m_UseCustomVertexStreams, static_cast<uint32_t>(m_VertexStreamMask),
                                                 m_RenderMode == kParticleRenderMesh, m_ResolvedMeshes[0]);
    m_VertexLayout = &MeshVertexFormatManager::Instance().FindOrAdd(m_VertexFormat.channels);
    m_AppliedCustomVertexStreams = m_UseCustomVertexStreams;
}

namespace
{
ParticleSystem* SystemBeside(const Renderer& renderer)
{
    const GameObject* gameObject = renderer.GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->GetComponentOfType(*ParticleSystem::GetStaticTypeRecord()))
               : nullptr;
}
} // namespace

void ParticleSystemRenderer::NotifyBecameVisible()
{
    Renderer::NotifyBecameVisible();
    if (ParticleSystem* system = SystemBeside(*this))
        system->Wake();
}

void ParticleSystemRenderer::UpdateSceneMembership()
{
    // Without a system there is nothing to draw: the renderer stays out of the scene until one is added.
    const bool hasSystem = SystemBeside(*this) != nullptr;
    StoreRenderable(hasSystem);
    if (hasSystem)
        BoundsChanged();
    else
        SetPendingSceneUpdate(false);
    Renderer::UpdateSceneMembership();
}

void ParticleSystemRenderer::NotifyBecameInvisible()
{
    Renderer::NotifyBecameInvisible();
    ParticleSystem* system = SystemBeside(*this);
    if (system == nullptr || GetSceneHandle() == -1)
        return;
    const ParticleSystemState& state = system->GetState();
    // Only a system whose bounds do not depend on its particles may sleep.
    if (!state.culled && state.isProcedural && !state.settingsChanged)
        system->Cull();
}
