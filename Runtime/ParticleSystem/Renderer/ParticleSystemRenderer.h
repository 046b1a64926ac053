#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexFormat.h"

class Mesh;
class VertexChannelLayout;

enum ParticleSystemRenderMode : uint16_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretchedBillboard = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
    // Trails only.
    kParticleRenderNone = 5,
};

enum ParticleSystemSortMode : uint16_t
{
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,
    kParticleSortYoungestFirst = 2,
    kParticleSortOldestFirst = 3,
};

enum ParticleSystemRenderAlignment : int32_t
{
    kParticleAlignView = 0,
    kParticleAlignWorld = 1,
    kParticleAlignLocal = 2,
    kParticleAlignFacing = 3,
};

// What the last preparation built for drawing the particles, for one camera in one frame: where the
// quads are in the frame's dynamic chunk and what they were built for.
struct ParticleRendererGeometry
{
    // Not current (sequence -1) before the first preparation.
    DynamicVBOChunkHandle chunk;
    uint32_t firstVertexByte = 0;
    uint32_t particleCount = 0;
    Matrix4x4f simulationToWorld = Matrix4x4f::identity;
    Matrix4x4f viewMatrix = Matrix4x4f::identity;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    // The camera's instance id; 0 before the first preparation.
    int32_t cameraID = 0;
    uint16_t stride = 0;
    // An odd number of negative system scale components.
    bool mirrored = false;
    // Mesh particles: where their 16-bit indices start in the chunk, and the planned batches, each drawn
    // from vertex 0 of its own run.
    uint32_t firstIndexByte = 0;
    uint16_t meshBatchCount = 0;
    ParticleMeshBatch meshBatches[ParticleMeshBatchTable::kMaxBatches] = {};
    // Trails: one triangle strip of their own vertices in a chunk of their own.
    DynamicVBOChunkHandle trailChunk;
    uint32_t trailFirstVertexByte = 0;
    uint32_t trailVertexCount = 0;
};

// The renderer that draws the particle system on its game object: its drawing settings, up to four
// meshes for mesh particles and, for strip meshes, their triangle lists. It keeps a particle slot and a
// trail slot of materials, and is one of each resolved mesh's users, so a destroyed mesh is dropped.
// Settings change on the main thread only.
class ParticleSystemRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(ParticleSystemRenderer)

public:
    static constexpr int32_t kClassID = 199;
    static constexpr int kVersion = 2;
    static constexpr int kMaxMeshes = 4;
    static constexpr int32_t kDefaultVertexStreamMask = 27;

    ParticleSystemRenderer(MemLabel label, ObjectCreationMode creationMode);

    void CleanupBeforeDestroy() override;
    // Grows the materials to the particle and trail slots, then resolves the meshes again.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Sizes are not negative, the maximum not below the minimum, the normal direction within [0, 1].
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // After the renderer fields, from "m_RenderMode" to "m_Mesh3".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The meshes that resolved with a single sub-mesh, compacted to the front in slot order when
    // resolved; a mesh destroyed since leaves its slot empty.
    Mesh* GetResolvedMesh(int slot) const { return m_ResolvedMeshes[slot]; }
    // The triangle list of a strip mesh; empty when the mesh's own indices are drawn.
    const dynamic_array<uint16_t>& GetConvertedIndices(int index) const { return m_ConvertedIndices[index]; }
    float GetMaxMeshExtent() const { return m_MaxMeshExtent; }
    // The custom-streams setting the vertex layout was last built for; a mismatch asks for a rebuild.
    bool GetAppliedCustomVertexStreams() const { return m_AppliedCustomVertexStreams; }
    // Builds the vertex format from the stream settings and, for mesh particles, the first mesh, and
    // registers its channels with the shared layouts. Main thread.
    void UpdateVertexLayout();
    const ParticleVertexFormat& GetVertexFormat() const { return m_VertexFormat; }
    VertexChannelLayout* GetVertexLayout() const { return m_VertexLayout; }
    // A layout older than the stream settings (or never built).
    bool NeedsVertexLayout() const
    {
        return m_VertexLayout == nullptr || m_AppliedCustomVertexStreams != m_UseCustomVertexStreams ||
               (m_UseCustomVertexStreams && m_VertexFormat.streamMask != uint32_t(m_VertexStreamMask));
    }

    // The system's bounds in world space, which culling tests; set after each simulation.
    void SetSystemWorldBounds(const AABB& bounds);
    const AABB& GetSystemWorldBounds() const { return m_SystemWorldBounds; }
    // The transform's matrix as the base keeps it, and the system's bounds as the world bounds.
    void UpdateTransformInfo() override;
    // The system's world bounds in the transform's space.
    void UpdateLocalAABB() override;
    // A predictable system sleeps while its renderer is unseen and catches up when seen again.
    void NotifyBecameVisible() override;
    void NotifyBecameInvisible() override;
    // Only a renderer with a particle system beside it joins the scene.
    void UpdateSceneMembership() override;

    // Written by the preparation for a camera, read when the camera's nodes are filled.
    ParticleRendererGeometry& GetGeometry() { return m_Geometry; }
    const ParticleRendererGeometry& GetGeometry() const { return m_Geometry; }
    // A node of the prepared geometry, drawn with the particle draws: mesh particles and billboards of
    // another stream mask never share a batch.
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override;

    ParticleSystemRenderMode m_RenderMode = kParticleRenderBillboard;
    ParticleSystemSortMode m_SortMode = kParticleSortNone;
    // Size limits as fractions of the view.
    float m_MinParticleSize = 0.0f;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    // 0 faces the camera, 1 is spherical.
    float m_NormalDirection = 1.0f;
    ParticleSystemRenderAlignment m_RenderAlignment = kParticleAlignView;
    // In units of particle size.
    Vector3f m_Pivot = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_UseCustomVertexStreams = false;
    int32_t m_VertexStreamMask = kDefaultVertexStreamMask;
    PPtr<Mesh> m_Mesh[kMaxMeshes];

private:
    static void StaticInitialize();
    static void OnMeshDeleted(Object* receiver, int32_t messageID, MessageData* data);

    void RefreshMeshes();
    void ClearResolvedMesh(int slot);
    void DropMeshesBeingDestroyed();

    bool m_AppliedCustomVertexStreams = false;
    ParticleVertexFormat m_VertexFormat;
    VertexChannelLayout* m_VertexLayout = nullptr;
    float m_MaxMeshExtent = 0.0f;
    ParticleRendererGeometry m_Geometry;
    AABB m_SystemWorldBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    Mesh* m_ResolvedMeshes[kMaxMeshes] = {};
    UserListNode m_MeshUsers[kMaxMeshes] = {UserListNode(this), UserListNode(this), UserListNode(this),
                                            UserListNode(this)};
    dynamic_array<uint16_t> m_ConvertedIndices[kMaxMeshes];
};
