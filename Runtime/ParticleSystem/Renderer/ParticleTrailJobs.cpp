#include "Runtime/ParticleSystem/Renderer/ParticleTrailJobs.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"

ParticleTrailJobBlock* CreateParticleTrailJobBlock(GfxDevice& device, uint32_t capacity)
{
    constexpr size_t kAlignment = std::max(alignof(ParticleTrailJobData), alignof(ParticleTrailJobBlock));
    constexpr size_t kRecordsOffset = (sizeof(ParticleTrailJobBlock) + kAlignment - 1) / kAlignment * kAlignment;
    static_assert(sizeof(ParticleTrailJobData) % alignof(DynamicGeometryJob) == 0);
    const size_t bytes =
        kRecordsOffset + capacity * sizeof(ParticleTrailJobData) + capacity * sizeof(DynamicGeometryJob);
    void* memory = AllocateWithLabel(bytes, int(kAlignment), kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    auto* block = new (memory) ParticleTrailJobBlock{};
    auto* records = reinterpret_cast<ParticleTrailJobData*>(static_cast<uint8_t*>(memory) + kRecordsOffset);
    auto* jobs = reinterpret_cast<DynamicGeometryJob*>(records + capacity);
    block->set = DynamicGeometryJobSet{jobs, nullptr, device.AllocateGeometryJobFence()};
    block->count = 0;
    block->capacity = capacity;
    block->records = records;
    return block;
}

ParticleTrailJobData& AddParticleTrailRecord(ParticleTrailJobBlock& block, uint32_t vertexCount)
{
    const uint32_t index = block.count++;
    block.set.jobs[index] =
        DynamicGeometryJob{nullptr, nullptr, int32_t(vertexCount), 0, int32_t(sizeof(ParticleTrailVertex)), 0};
    return *new (&block.records[index]) ParticleTrailJobData{};
}

void DestroyParticleTrailJobBlock(ParticleTrailJobBlock* block)
{
    ReleaseParticleTrailJobs(&block->set);
}

void GenerateParticleTrails(void* set, unsigned index)
{
    auto& block = *reinterpret_cast<ParticleTrailJobBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    const DynamicGeometryJob& header = block.set.jobs[index];
    const ParticleTrailJobData& record = block.records[index];
    if (header.vertices != nullptr && record.shared != nullptr)
        WriteParticleTrailVertices(static_cast<ParticleTrailVertex*>(header.vertices), record);
}

void ReleaseParticleTrailJobs(void* set)
{
    auto* block = reinterpret_cast<ParticleTrailJobBlock*>(static_cast<DynamicGeometryJobSet*>(set));
    for (uint32_t i = 0; i < block->count; ++i)
    {
        ParticleTrailJobData& record = block->records[i];
        if (record.shared != nullptr)
            record.shared->DropReference();
        record.~ParticleTrailJobData();
    }
    block->~ParticleTrailJobBlock();
    FreeWithLabel(block, kMemTempJobAlloc);
}

VertexChannelLayout& GetParticleTrailVertexLayout()
{
    ChannelInfo channels[kVertexChannelCount] = {};
    channels[kVertexChannelPosition] = {0, uint8_t(offsetof(ParticleTrailVertex, position)), kVertexFormatFloat, 3};
    channels[kVertexChannelColor] = {0, uint8_t(offsetof(ParticleTrailVertex, color)), kVertexFormatUNorm8, 4};
    channels[kVertexChannelTexCoord0] = {0, uint8_t(offsetof(ParticleTrailVertex, u)), kVertexFormatFloat, 2};
    // The manager keeps one layout per channel set, so every call after the first finds it.
    return MeshVertexFormatManager::Instance().FindOrAdd(channels);
}
