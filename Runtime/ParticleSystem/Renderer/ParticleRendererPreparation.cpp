#include "Runtime/ParticleSystem/Renderer/ParticleRendererPreparation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJob.h"
#include "Runtime/ParticleSystem/Renderer/ParticleQuadRanges.h"
#include "Runtime/ParticleSystem/Renderer/ParticleTrailJobs.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

// What the camera adds to every record: its matrices, velocity and the size limits' scale.
struct CameraFrame
{
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    Vector3f velocity;
    int32_t id;
    // Width of the view at the near plane, in world units.
    float nearWidth;
    float nearPlane;
    bool orthographic;
};

CameraFrame ReadCamera(const Camera& camera)
{
    CameraFrame frame;
    frame.worldToCamera = camera.GetWorldToCameraMatrix();
    Matrix4x4f::InvertAffine(frame.worldToCamera, frame.cameraToWorld);
    frame.velocity = camera.GetVelocity();
    frame.id = camera.GetInstanceID();
    frame.nearPlane = camera.GetNear();
    frame.orthographic = camera.GetOrthographic();
    frame.nearWidth = frame.orthographic
                          ? 2.0f * camera.GetOrthographicSize() * camera.GetAspect()
                          : 2.0f * frame.nearPlane * std::tan(camera.GetFieldOfView() * 0.5f * kDegreesToRadians) *
                                camera.GetAspect();
    return frame;
}

bool IsMirrored(const Vector3f& scale)
{
    return ((scale.x < 0) + (scale.y < 0) + (scale.z < 0)) % 2 == 1;
}

void FillRecord(ParticleGeometryRecord& record, const ParticleSystemRenderer& renderer, ParticleSystem& system,
                const CameraFrame& camera)
{
    ParticleGeometryJobData& job = record.data;
    const ParticleSystemState& state = system.GetState();
    job.worldToCamera = camera.worldToCamera;
    job.cameraToWorld = camera.cameraToWorld;
    job.simulationToWorld =
        system.GetSettings().moveWithTransform == kParticleSimulationWorld ? Matrix4x4f::identity : state.localToWorld;
    Matrix4x4f::MultiplyAffine(camera.worldToCamera, job.simulationToWorld, job.simulationToCamera);
    const GameObject* gameObject = system.GetGameObjectPtr();
    const auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    job.systemRotation.MakeRotationTranslation(Vector3f(0, 0, 0), transform != nullptr ? transform->GetRotation()
                                                                                       : Quaternionf::Identity());
    job.cameraVelocity = camera.velocity;
    const UVModule& uv = system.GetUVModule();
    const uint32_t tilesX = uv.GetEnabled() ? uint32_t(std::clamp(uv.tilesX, 1, 0xFFF)) : 1u;
    const uint32_t tilesY = uv.GetEnabled() ? uint32_t(std::clamp(uv.tilesY, 1, 0xFFF)) : 1u;
    job.sheetWord = tilesX | (tilesY << 12);
    for (int c = 0; c < 4; ++c)
        job.depthRow[c] = job.simulationToCamera.Get(2, c);

    const float minSize = renderer.m_MinParticleSize, maxSize = renderer.m_MaxParticleSize;
    if (camera.orthographic)
    {
        job.minConstantSize = minSize * camera.nearWidth;
        job.maxConstantSize = maxSize * camera.nearWidth;
    }
    else
    {
        const float perDepth = -camera.nearWidth / camera.nearPlane;
        job.minSizePerDepth = minSize * perDepth;
        job.maxSizePerDepth = maxSize * perDepth;
    }
    if (!std::isfinite(job.minSizePerDepth + job.maxSizePerDepth) ||
        !std::isfinite(job.minConstantSize + job.maxConstantSize))
    {
        job.minSizePerDepth = job.maxSizePerDepth = 0;
        job.minConstantSize = 0;
        job.maxConstantSize = -1;
    }
    job.systemScale = state.systemScale;

    ParticleQuadSettings& settings = job.settings;
    settings.renderMode = renderer.m_RenderMode;
    settings.renderAlignment =
        system.shape.GetEnabled() && system.shape.alignToDirection ? kParticleAlignLocal : renderer.m_RenderAlignment;
    settings.pivot = renderer.m_Pivot;
    settings.cameraVelocityScale = renderer.m_CameraVelocityScale;
    settings.velocityScale = renderer.m_VelocityScale;
    settings.lengthScale = renderer.m_LengthScale;
    settings.streamMask = renderer.GetVertexFormat().streamMask;
    record.sortMode = renderer.m_SortMode;
    record.normalDirection = renderer.m_NormalDirection;

    ParticleSharedData& shared = system.GetSharedData();
    shared.AddReference();
    record.shared = &shared;
}

ParticleSystem* FindSystem(const ParticleSystemRenderer& renderer)
{
    const GameObject* gameObject = renderer.GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->GetComponentOfType(*ParticleSystem::GetStaticTypeRecord()))
               : nullptr;
}

// A renderer with its system, for the mesh and trail groups.
struct MeshRendererEntry
{
    ParticleSystemRenderer* renderer;
    ParticleSystem* system;
};

// Mesh particles go into a chunk of their own, drawn as indexed triangles: one job per renderer with its
// planned batches' vertices and indices, placed in the chunk as the device places them.
void ScheduleParticleMeshJobs(GfxDevice& device, const dynamic_array<MeshRendererEntry>& entries,
                              const CameraFrame& frame)
{
    if (entries.empty())
        return;
    ParticleGeometryJobBlock* block = CreateParticleGeometryJobBlock(device, uint32_t(entries.size()));
    if (block == nullptr)
        return;
    dynamic_array<ParticleSystemRenderer*> scheduled(kMemTempAlloc);
    uint64_t vertexBytes = 0;
    uint32_t indexCount = 0;
    for (const MeshRendererEntry& entry : entries)
    {
        ParticleSystemRenderer& renderer = *entry.renderer;
        ParticleRendererGeometry& geometry = renderer.GetGeometry();
        ParticleMeshBatchTable table;
        PlanParticleMeshBatches(renderer, entry.system->GetParticles(), table);
        const ParticleMeshBatch& last = table.batches[std::max(1, int(table.batchCount)) - 1];
        if (table.meshCount == 0 || last.vertexEnd == 0 || last.indexEnd == 0)
        {
            ReleaseParticleMeshBatchTable(table);
            geometry.particleCount = 0;
            continue;
        }
        const uint32_t stride = geometry.stride;
        ParticleGeometryRecord& record = AddParticleGeometryRecord(*block, last.vertexEnd, last.indexEnd, stride);
        FillRecord(record, renderer, *entry.system, frame);
        record.meshes = table;
        record.texCoordSetCount = renderer.GetVertexFormat().texCoordSetCount;
        if (entry.system->GetSettings().moveWithTransform != kParticleSimulationWorld)
            record.data.sheetWord |= 1u << 31;
        geometry.simulationToWorld = record.data.simulationToWorld;
        vertexBytes = (vertexBytes + stride - 1) / stride * stride;
        geometry.firstVertexByte = uint32_t(vertexBytes);
        vertexBytes += uint64_t(last.vertexEnd) * stride;
        geometry.firstIndexByte = 2 * indexCount;
        indexCount += last.indexEnd;
        geometry.meshBatchCount = table.batchCount;
        std::copy(table.batches, table.batches + table.batchCount, geometry.meshBatches);
        scheduled.push_back(&renderer);
    }
    if (block->count == 0)
    {
        device.EndGeometryJob(block->set.fence);
        DestroyParticleGeometryJobBlock(block);
        return;
    }
    const uint32_t fence = block->set.fence;
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicGeometryJobs(&RunParticleGeometryJob, &ReleaseParticleGeometryJobs, &block->set,
                                       int32_t(block->count), kPrimitiveTriangles, &chunk);
    for (ParticleSystemRenderer* renderer : scheduled)
        renderer->GetGeometry().chunk = chunk;
    device.EndGeometryJob(fence);
}

// Trails go into a triangle-strip chunk of their own, one job per renderer with trail vertices.
void ScheduleParticleTrailJobs(GfxDevice& device, const dynamic_array<MeshRendererEntry>& entries,
                               const CameraFrame& frame)
{
    if (entries.empty())
        return;
    ParticleTrailJobBlock* block = CreateParticleTrailJobBlock(device, uint32_t(entries.size()));
    if (block == nullptr)
        return;
    dynamic_array<ParticleSystemRenderer*> scheduled(kMemTempAlloc);
    uint64_t vertexBytes = 0;
    for (const MeshRendererEntry& entry : entries)
    {
        ParticleSystem& system = *entry.system;
        const uint32_t vertexCount = uint32_t(CountParticleTrailVertices(system.GetParticles()));
        ParticleRendererGeometry& geometry = entry.renderer->GetGeometry();
        geometry.trailVertexCount = vertexCount;
        if (vertexCount == 0)
            continue;
        ParticleTrailJobData& record = AddParticleTrailRecord(*block, vertexCount);
        const ParticleSystemState& state = system.GetState();
        const TrailModule& trail = system.GetTrailModule();
        const bool worldSimulation = system.GetSettings().moveWithTransform == kParticleSimulationWorld;
        record.convertToWorldSpace = trail.worldSpace && !worldSimulation;
        record.cameraToWorld = frame.cameraToWorld;
        record.simulationToWorld = state.localToWorld;
        const Matrix4x4f simulationToWorld = worldSimulation ? Matrix4x4f::identity : state.localToWorld;
        if (record.convertToWorldSpace)
            record.trailToCamera = frame.worldToCamera;
        else
            Matrix4x4f::MultiplyAffine(frame.worldToCamera, simulationToWorld, record.trailToCamera);
        record.systemScale = state.systemScale;
        record.sizeAffectsWidth = trail.sizeAffectsWidth;
        record.inheritParticleColor = trail.inheritParticleColor;
        record.meshRenderMode = entry.renderer->m_RenderMode == kParticleRenderMesh;
        ParticleSharedData& shared = system.GetSharedData();
        shared.AddReference();
        record.shared = &shared;
        constexpr uint32_t kStride = sizeof(ParticleTrailVertex);
        vertexBytes = (vertexBytes + kStride - 1) / kStride * kStride;
        geometry.trailFirstVertexByte = uint32_t(vertexBytes);
        vertexBytes += uint64_t(vertexCount) * kStride;
        scheduled.push_back(entry.renderer);
    }
    if (block->count == 0)
    {
        device.EndGeometryJob(block->set.fence);
        DestroyParticleTrailJobBlock(block);
        return;
    }
    const uint32_t fence = block->set.fence;
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicGeometryJobs(&GenerateParticleTrails, &ReleaseParticleTrailJobs, &block->set,
                                       int32_t(block->count), kPrimitiveTriangleStrip, &chunk);
    for (ParticleSystemRenderer* renderer : scheduled)
        renderer->GetGeometry().trailChunk = chunk;
    device.EndGeometryJob(fence);
}

// Was prepared for this camera and view in this frame.
bool IsStillPrepared(const ParticleRendererGeometry& geometry, const DynamicVBO& buffer, const CameraFrame& camera,
                     const Matrix4x4f& view)
{
    return buffer.IsHandleCurrent(geometry.chunk) && geometry.cameraID == camera.id &&
           SameMatrix(geometry.viewMatrix, view) && SameMatrix(geometry.worldToCamera, camera.worldToCamera);
}
} // namespace

void PrepareParticleRenderers(BaseRenderer* const* renderers, size_t count, Camera* camera, const Matrix4x4f& view)
{
    GfxDevice* device = GfxDeviceInstance();
    if (camera == nullptr || device == nullptr || count == 0)
        return;
    DynamicVBO* buffer = AcquireDynamicVertexBuffer(*device);
    if (buffer == nullptr)
        return;
    GetParticleSystemManager().SyncJobs(false);
    const CameraFrame frame = ReadCamera(*camera);
    // One more record than renderers, for the shared quad indices.
    ParticleGeometryJobBlock* block = CreateParticleGeometryJobBlock(*device, uint32_t(count) + 1);
    if (block == nullptr)
        return;
    dynamic_array<ParticleSystemRenderer*> scheduled(kMemTempAlloc);
    scheduled.reserve(count);
    dynamic_array<MeshRendererEntry> meshRenderers(kMemTempAlloc);
    dynamic_array<MeshRendererEntry> trailRenderers(kMemTempAlloc);
    uint64_t vertexBytes = 0;
    uint32_t largestRounded = 0;
    for (size_t i = 0; i < count; ++i)
    {
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        ParticleRendererGeometry& geometry = renderer.GetGeometry();
        if (IsStillPrepared(geometry, *buffer, frame, view))
            continue;
        ParticleSystem* system = FindSystem(renderer);
        const size_t particles = system != nullptr ? system->GetParticles().GetParticleCount() : 0;
        geometry.particleCount = uint32_t(particles);
        geometry.viewMatrix = view;
        geometry.worldToCamera = frame.worldToCamera;
        geometry.cameraID = frame.id;
        if (renderer.NeedsVertexLayout())
            renderer.UpdateVertexLayout();
        geometry.stride = renderer.GetVertexFormat().stride;
        geometry.mirrored = system != nullptr && IsMirrored(system->GetState().systemScale);
        geometry.trailVertexCount = 0;
        if (system != nullptr && system->GetTrailModule().GetEnabled())
            trailRenderers.push_back({&renderer, system});
        // Trails only have no particle geometry.
        if (renderer.m_RenderMode == kParticleRenderNone)
            geometry.particleCount = 0;
        geometry.meshBatchCount = 0;
        if (geometry.particleCount == 0 || geometry.stride == 0)
        {
            geometry.particleCount = 0;
            continue;
        }
        if (renderer.m_RenderMode == kParticleRenderMesh)
        {
            meshRenderers.push_back({&renderer, system});
            continue;
        }
        const uint32_t rounded = (geometry.particleCount + 3) & ~3u;
        const uint32_t stride = geometry.stride;
        ParticleGeometryRecord& record = AddParticleGeometryRecord(*block, 4 * rounded, 0, stride);
        FillRecord(record, renderer, *system, frame);
        geometry.simulationToWorld = record.data.simulationToWorld;
        vertexBytes = (vertexBytes + stride - 1) / stride * stride;
        geometry.firstVertexByte = uint32_t(vertexBytes);
        vertexBytes += uint64_t(4) * rounded * stride;
        largestRounded = std::max(largestRounded, rounded);
        scheduled.push_back(&renderer);
    }
    ScheduleParticleMeshJobs(*device, meshRenderers, frame);
    ScheduleParticleTrailJobs(*device, trailRenderers, frame);
    if (block->count == 0)
    {
        device->EndGeometryJob(block->set.fence);
        DestroyParticleGeometryJobBlock(block);
        if (!meshRenderers.empty() || !trailRenderers.empty())
            GetParticleSystemManager().SetGeometryFence(device->InsertCPUFence());
        return;
    }
    const bool quads = GraphicsCapsInstance()->hasNativeQuads;
    if (!quads)
        AddParticleGeometryRecord(*block, 0, 6 * std::min(largestRounded, kMaxQuadsPerParticleRange), 1);
    const uint32_t fence = block->set.fence;
    DynamicVBOChunkHandle chunk;
    // The release frees the block, possibly before scheduling returns.
    device->ScheduleDynamicGeometryJobs(&RunParticleGeometryJob, &ReleaseParticleGeometryJobs, &block->set,
                                        int32_t(block->count), quads ? kPrimitiveQuads : kPrimitiveTriangles, &chunk);
    for (ParticleSystemRenderer* renderer : scheduled)
        renderer->GetGeometry().chunk = chunk;
    device->EndGeometryJob(fence);
    GetParticleSystemManager().SetGeometryFence(device->InsertCPUFence());
}
