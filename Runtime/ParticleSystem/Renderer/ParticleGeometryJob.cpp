#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJob.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/BillboardVertexKernels.h"
#include "Runtime/ParticleSystem/Renderer/MeshParticleVertexKernels.h"
#include "Runtime/ParticleSystem/Renderer/ParticleQuadRanges.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
constexpr float kJobSmallLength = 1e-5f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kViewAlignedBend = 0.70710677f;

Vector3f RotateBy3x3(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

Vector3f NormalizeAboveSmall(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kJobSmallLength ? v / length : Vector3f(0, 0, 0);
}

size_t RoundUpToFour(size_t count)
{
    return (count + 3) & ~size_t(3);
}

// The per-particle values of one job in one 16-byte-aligned block.
class WorkArrays
{
public:
    WorkArrays(const ParticleBuffer& particles, ParticleSystemSortMode sortMode, bool sheet)
    {
        const size_t count = particles.GetParticleCount();
        m_Rounded = RoundUpToFour(count);
        const size_t floatArrays = (particles.has3DSize ? 3 : 1) + (sheet ? 1 : 0);
        const size_t bytes = m_Rounded * (sizeof(ColorRGBA32) + floatArrays * sizeof(float) +
                                          (sortMode != kParticleSortNone ? sizeof(ParticleSortEntry) : 0));
        m_Memory = bytes != 0 ? AllocateWithLabel(bytes, 16, kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__)
                              : nullptr;
        if (m_Memory == nullptr)
            return;
        auto* cursor = static_cast<uint8_t*>(m_Memory);
        m_Color = reinterpret_cast<ColorRGBA32*>(cursor);
        cursor += m_Rounded * sizeof(ColorRGBA32);
        m_SizeX = reinterpret_cast<float*>(cursor);
        cursor += m_Rounded * sizeof(float);
        m_SizeY = m_SizeZ = m_SizeX;
        if (particles.has3DSize)
        {
            m_SizeY = reinterpret_cast<float*>(cursor);
            cursor += m_Rounded * sizeof(float);
            m_SizeZ = reinterpret_cast<float*>(cursor);
            cursor += m_Rounded * sizeof(float);
        }
        if (sheet)
        {
            m_Sheet = reinterpret_cast<float*>(cursor);
            cursor += m_Rounded * sizeof(float);
            std::fill(m_Sheet + count, m_Sheet + m_Rounded, 0.0f);
        }
        if (sortMode != kParticleSortNone)
            m_Sort = reinterpret_cast<ParticleSortEntry*>(cursor);

        // The module evaluations at draw time start from the particles' own colour and size; the padding
        // lanes are empty quads.
        for (size_t i = 0; i < m_Rounded; ++i)
        {
            const bool live = i < count;
            m_Color[i] = live ? particles.color[i] : ColorRGBA32(0, 0, 0, 0);
            m_SizeX[i] = live ? particles.size.x[i] : 0.0f;
            if (m_SizeY != m_SizeX)
            {
                m_SizeY[i] = live ? particles.size.y[i] : 0.0f;
                m_SizeZ[i] = live ? particles.size.z[i] : 0.0f;
            }
        }
    }
    // The colour modules tint the copied colours, over lifetime first, then by speed; the size modules
    // scale the copied sizes likewise.
    void ApplyModules(const ParticleSharedData& shared, const ParticleBuffer& particles)
    {
        if (shared.color.GetEnabled())
            shared.color.Update(particles, m_Color);
        if (shared.colorBySpeed.GetEnabled())
            shared.colorBySpeed.Update(particles, m_Color);
        float* sizeY = m_SizeY != m_SizeX ? m_SizeY : nullptr;
        float* sizeZ = m_SizeZ != m_SizeX ? m_SizeZ : nullptr;
        if (shared.size.GetEnabled())
            shared.size.ApplySizeOverLifetime(particles, m_SizeX, sizeY, sizeZ);
        if (shared.sizeBySpeed.GetEnabled())
            shared.sizeBySpeed.EvaluateSizes(particles, m_SizeX, sizeY, sizeZ);
        if (m_Sheet != nullptr)
            shared.uv.Update(particles, m_Sheet);
    }
    ~WorkArrays()
    {
        if (m_Memory != nullptr)
            FreeWithLabel(m_Memory, kMemTempJobAlloc);
    }
    WorkArrays(const WorkArrays&) = delete;
    WorkArrays& operator=(const WorkArrays&) = delete;

    bool IsValid() const { return m_Memory != nullptr; }
    size_t GetRoundedCount() const { return m_Rounded; }
    ParticleSortEntry* GetSortOrder() { return m_Sort; }
    ParticleWorkArrays Get() const { return ParticleWorkArrays{m_Color, m_SizeX, m_SizeY, m_SizeZ, m_Sheet, m_Sort}; }

private:
    void* m_Memory = nullptr;
    size_t m_Rounded = 0;
    ColorRGBA32* m_Color = nullptr;
    float* m_SizeX = nullptr;
    float* m_SizeY = nullptr;
    float* m_SizeZ = nullptr;
    float* m_Sheet = nullptr;
    ParticleSortEntry* m_Sort = nullptr;
};

// All particles turn alike: no start rotation spread, no rotation modules and every angle equal to the
// first particle's.
bool ShareOneRotation(const ParticleSharedData& shared)
{
    const InitialModule& initial = shared.initial;
    const bool constantStart = !initial.GetEnabled() ||
                               (initial.startRotation.minMaxState == kMinMaxCurveConstant &&
                                (!initial.rotation3D || (initial.startRotationX.minMaxState == kMinMaxCurveConstant &&
                                                         initial.startRotationY.minMaxState == kMinMaxCurveConstant)));
    if (!constantStart || shared.rotation.GetEnabled() || shared.rotationBySpeed.GetEnabled())
        return false;
    const ParticleBuffer& b = shared.particles;
    const size_t count = b.GetParticleCount();
    for (size_t i = 1; i < count; ++i)
    {
        if (b.rotation.z[i] != b.rotation.z[0])
            return false;
        if (b.has3DRotation && (b.rotation.x[i] != b.rotation.x[0] || b.rotation.y[i] != b.rotation.y[0]))
            return false;
    }
    return true;
}

void BuildSortOrder(ParticleGeometryRecord& record, const ParticleBuffer& particles, WorkArrays& arrays)
{
    if (record.sortMode == kParticleSortNone)
        return;
    const ParticleGeometryJobData& job = record.data;
    Matrix4x4f cameraToSimulation;
    Matrix4x4f::InvertAffine(job.simulationToCamera, cameraToSimulation);
    BuildParticleSortOrder(record.sortMode, particles, job.simulationToCamera, cameraToSimulation,
                           arrays.GetSortOrder(), arrays.GetRoundedCount());
}

Quaternionf ParticleMeshRotation(const ParticleBuffer& b, size_t p)
{
    if (b.has3DRotation)
        return EulerToQuaternion(Vector3f(b.rotation.x[p], b.rotation.y[p], b.rotation.z[p]), kOrderZXY);
    Vector3f axis = b.hasAxisOfRotation ? Vector3f(b.axisOfRotation.x[p], b.axisOfRotation.y[p], b.axisOfRotation.z[p])
                                        : Vector3f(0, 0, 0);
    const float length = Magnitude(axis);
    axis = length > kJobSmallLength ? axis / length : Vector3f(0, 1, 0);
    const float half = 0.5f * b.rotation.z[p];
    const float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

// Every particle's copy of its mesh, in sort order, with the mesh's indices moved to the particle's
// place in its batch; the loop stops where planning stopped.
void WriteParticleMeshes(DynamicGeometryJob& header, ParticleGeometryRecord& record)
{
    const ParticleSharedData& shared = *record.shared;
    const ParticleBuffer& particles = shared.particles;
    const ParticleMeshBatchTable& table = record.meshes;
    const size_t count = particles.GetParticleCount();
    if (count == 0 || header.indices == nullptr)
        return;
    WorkArrays arrays(particles, record.sortMode, shared.uv.GetEnabled());
    if (!arrays.IsValid())
        return;
    arrays.ApplyModules(shared, particles);
    SetUpParticleGeometryJob(record);
    BuildSortOrder(record, particles, arrays);
    const ParticleGeometryJobData& job = record.data;
    const ParticleWorkArrays work = arrays.Get();
    const Vector3f pivot = job.settings.pivot;
    const bool worldSimulation = (job.sheetWord & (1u << 31)) == 0;
    const bool sheetFrames = (job.sheetWord & kSheetHasFrames) != 0 && work.sheetFrame != nullptr;
    auto* vertices = static_cast<uint8_t*>(header.vertices);
    uint16_t* indices = header.indices;
    uint32_t base = 0;
    int batch = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const size_t p = work.sortOrder != nullptr ? work.sortOrder[i].index : i;
        const bool dead = particles.agePercent[p] >= 100;
        const float sx = dead ? 0 : work.sizeX[p];
        const float sy = dead ? 0 : work.sizeY[p];
        const float sz = dead ? 0 : work.sizeZ[p];

        MeshParticleInstance instance;
        instance.particle = p;
        instance.color = work.color[p];
        instance.pivotOffset = Vector3f(pivot.x * sx, -pivot.z * sy, pivot.y * sz);
        const Vector3f position(particles.position.x[p], particles.position.y[p], particles.position.z[p]);
        instance.rotation.MakeRotationTranslation(position, ParticleMeshRotation(particles, p));
        instance.transform = instance.rotation;
        instance.transform.ScaleColumns(Vector3f(sx, sy, sz));
        if (worldSimulation)
            instance.transform.ScaleColumns(job.systemScale);

        const int meshIndex =
            table.meshCount > 1 ? ChooseParticleMesh(ParticleRandom01(particles.randomSeed[p], kParticleMeshRandomSalt),
                                                     table.meshCount)
                                : 0;
        const ParticleMeshEntry& mesh = table.meshes[meshIndex];
        if (base + mesh.vertexCount >= ParticleMeshBatchTable::kMaxBatchVertices)
        {
            base = 0;
            if (++batch >= table.batchCount)
                break;
        }
        if (sheetFrames)
            WriteMeshParticleVerticesSheet(vertices, mesh, instance, job, record.texCoordSetCount, work, particles);
        else
            WriteMeshParticleVertices(vertices, mesh, instance, job, record.texCoordSetCount, particles);
        for (uint32_t k = 0; k < mesh.indexCount; ++k)
            *indices++ = uint16_t(mesh.indices[k] + base);
        base += mesh.vertexCount;
    }
}

void WriteParticleQuads(DynamicGeometryJob& header, ParticleGeometryRecord& record)
{
    const ParticleSharedData& shared = *record.shared;
    const ParticleBuffer& particles = shared.particles;
    if (particles.GetParticleCount() == 0)
        return;
    WorkArrays arrays(particles, record.sortMode, shared.uv.GetEnabled());
    if (!arrays.IsValid())
        return;
    arrays.ApplyModules(shared, particles);
    SetUpParticleGeometryJob(record);
    ParticleGeometryJobData& job = record.data;
    BuildSortOrder(record, particles, arrays);
    const UVModule& uv = shared.uv;
    const ParticleFlipChances flips{uv.flipU, uv.flipV};
    auto* output = static_cast<uint8_t*>(header.vertices);
    if (SqrMagnitude(job.settings.pivot) > kJobSmallLength || particles.has3DSize)
        GenerateParticleQuadsGeneral(output, job, flips, particles, arrays.Get());
    else
        GenerateParticleQuadsUniform(output, job, flips, particles, arrays.Get());
}
} // namespace

ParticleGeometryJobBlock* CreateParticleGeometryJobBlock(GfxDevice& device, uint32_t capacity)
{
    constexpr size_t kAlignment = std::max(alignof(ParticleGeometryRecord), alignof(ParticleGeometryJobBlock));
    constexpr size_t kRecordsOffset = (sizeof(ParticleGeometryJobBlock) + kAlignment - 1) / kAlignment * kAlignment;
    static_assert(sizeof(ParticleGeometryRecord) % alignof(DynamicGeometryJob) == 0);
    const size_t bytes =
        kRecordsOffset + capacity * sizeof(ParticleGeometryRecord) + capacity * sizeof(DynamicGeometryJob);
    void* memory = AllocateWithLabel(bytes, int(kAlignment), kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    auto* block = new (memory) ParticleGeometryJobBlock{};
    auto* records = reinterpret_cast<ParticleGeometryRecord*>(static_cast<uint8_t*>(memory) + kRecordsOffset);
    auto* jobs = reinterpret_cast<DynamicGeometryJob*>(records + capacity);
    block->set = DynamicGeometryJobSet{jobs, nullptr, device.AllocateGeometryJobFence()};
    block->count = 0;
    block->capacity = capacity;
    block->records = records;
    return block;
}

ParticleGeometryRecord& AddParticleGeometryRecord(ParticleGeometryJobBlock& block, uint32_t vertexCount,
                                                  uint32_t indexCount, uint32_t stride)
{
    const uint32_t index = block.count++;
    block.set.jobs[index] =
        DynamicGeometryJob{nullptr, nullptr, int32_t(vertexCount), int32_t(indexCount), int32_t(stride), 0};
    return *new (&block.records[index]) ParticleGeometryRecord{};
}

void DestroyParticleGeometryJobBlock(ParticleGeometryJobBlock* block)
{
    ReleaseParticleGeometryJobs(&block->set);
}

void RunParticleGeometryJob(void* set, unsigned index)
{
    auto& block = *reinterpret_cast<ParticleGeometryJobBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    DynamicGeometryJob& header = block.set.jobs[index];
    ParticleGeometryRecord& record = block.records[index];
    if (header.vertices == nullptr)
    {
        if (header.indices != nullptr)
            WriteSharedQuadIndices(header.indices, uint32_t(header.indexCount));
        return;
    }
    if (record.shared == nullptr)
        return;
    if (record.meshes.meshCount != 0)
        WriteParticleMeshes(header, record);
    else
        WriteParticleQuads(header, record);
}

void ReleaseParticleGeometryJobs(void* set)
{
    auto* block = reinterpret_cast<ParticleGeometryJobBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    for (uint32_t i = 0; i < block->count; ++i)
    {
        ParticleGeometryRecord& record = block->records[i];
        ReleaseParticleMeshBatchTable(record.meshes);
        if (record.shared != nullptr)
            record.shared->DropReference();
        record.~ParticleGeometryRecord();
    }
    block->~ParticleGeometryJobBlock();
    FreeWithLabel(block, kMemTempJobAlloc);
}

void SetUpParticleGeometryJob(ParticleGeometryRecord& record)
{
    ParticleGeometryJobData& job = record.data;
    const Matrix4x4f& worldToCamera = job.worldToCamera;
    job.cameraVelocity = RotateBy3x3(worldToCamera, job.cameraVelocity);

    const uint32_t tilesX = std::max(1u, job.sheetWord & 0xFFFu);
    const uint32_t tilesY = std::max(1u, (job.sheetWord >> 12) & 0xFFFu);
    job.frameCount = float(tilesX * tilesY);
    job.invTilesX = 1.0f / float(tilesX);
    job.invTilesY = 1.0f / float(tilesY);

    const ParticleSystemRenderMode mode = job.settings.renderMode;
    Vector3f right(-1, 0, 0);
    Vector3f up(0, 0, 1);
    if (mode == kParticleRenderVerticalBillboard)
    {
        up = Vector3f(0, 1, 0);
        const Vector3f forward = RotateBy3x3(worldToCamera, Vector3f(0, 0, 1));
        const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        right = length > kJobSmallLength ? Vector3f(forward.z, 0, -forward.x) / length : Vector3f(0, 0, 0);
    }
    job.modeRight = RotateBy3x3(worldToCamera, right);
    job.modeUp = RotateBy3x3(worldToCamera, up);

    uint32_t flags = job.sheetWord & (1u << 31);
    if (record.shared != nullptr)
    {
        const UVModule& uv = record.shared->uv;
        const uint32_t channels = uint32_t(uv.uvChannelMask) & 0xFu;
        flags |= channels << 24;
        // Sheet frames come from the sheet module's evaluation at draw time.
        if (uv.GetEnabled())
            flags |= kSheetHasFrames;
        if (channels != 0 && uv.GetEnabled() && (uv.flipU > 0 || uv.flipV > 0))
            flags |= kSheetRandomFlip;
        if (ShareOneRotation(*record.shared))
            flags |= kSheetSharedRotation;
    }
    job.sheetWord = (job.sheetWord & 0x00FFFFFFu) | flags;

    Vector3f normal(0, 0, 1);
    if (mode == kParticleRenderHorizontalBillboard || mode == kParticleRenderVerticalBillboard)
        normal = RotateBy3x3(worldToCamera, NormalizeAboveSmall(Cross(job.modeRight, job.modeUp)));
    const float angle = record.normalDirection * kHalfPi;
    job.normalBendVector = RotateBy3x3(job.cameraToWorld, normal * std::sin(angle));
    job.normalBendFactor = (mode != kParticleRenderBillboard ? 1.0f : kViewAlignedBend) * std::cos(angle);
}
