#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
enum ComputeBufferFlags : uint32_t
{
    kComputeBufferAppend = 2,
    kComputeBufferCounter = 4,
};
} // namespace

ComputeBufferMetal* GfxDeviceMetal::FindComputeBuffer(int32_t id)
{
    auto it = m_ComputeBuffers.find(id);
    return it == m_ComputeBuffers.end() ? nullptr : &it->second;
}

void* GfxDeviceMetal::GetNativeComputeBufferPointer(int32_t id) const
{
    auto it = m_ComputeBuffers.find(id);
    return it == m_ComputeBuffers.end() ? nullptr : it->second.buffer.get();
}

void GfxDeviceMetal::CreateComputeBuffer(int32_t id, int32_t count, int32_t stride, uint32_t flags)
{
    if (m_ComputeBuffers.count(id))
        return;
    int64_t size = count > 0 && stride > 0 ? int64_t(count) * stride : 0;
    if (size == 0)
    {
        PrintToConsole("Metal: compute buffer with 0 size was requested\n");
        size = 1;
    }
    ComputeBufferMetal record;
    if (flags & (kComputeBufferAppend | kComputeBufferCounter))
    {
        record.counterOffset = 4;
        size += 4;
    }
    record.buffer = m_Device->NewBuffer(size_t(size));
    if (!record.buffer)
        return;
    char label[32];
    std::snprintf(label, sizeof label, "Compute_%d", id);
    record.buffer->SetLabel(label);
    m_ComputeBuffers.emplace(id, std::move(record));
}

void GfxDeviceMetal::DestroyComputeBuffer(int32_t id)
{
    m_ComputeBuffers.erase(id);
}

void GfxDeviceMetal::WaitForWriter(ComputeBufferMetal& record, std::shared_ptr<mtl::CommandBuffer>& writer)
{
    if (writer)
    {
        const mtl::CommandBufferStatus status = writer->Status();
        if (status == mtl::CommandBufferStatus::kNotEnqueued || status == mtl::CommandBufferStatus::kEnqueued)
        {
            // The writer is the buffer being recorded.
            record.needsCommit = false;
            CommitCommandBuffer(false);
            CurrentCommandBuffer();
        }
        if (writer->Status() <= mtl::CommandBufferStatus::kScheduled)
            writer->WaitUntilCompleted();
    }
    if (record.needsCommit)
    {
        EndPass();
        CommitCommandBuffer(true);
        CurrentCommandBuffer();
        record.needsCommit = false;
    }
    writer.reset();
}

void GfxDeviceMetal::SetComputeBufferData(int32_t id, const GfxBulkData& data)
{
    const GfxBulkDataReleaser release(data);
    ComputeBufferMetal* record = FindComputeBuffer(id);
    if (!record || !data.bytes || data.size == 0)
        return;
    WaitForWriter(*record, record->dataWriter);
    // Only what fits behind the counter is written.
    const size_t room = record->buffer->Length() - record->counterOffset;
    record->mappedOffset = record->counterOffset;
    record->mappedSize = int64_t(std::min(room, size_t(data.size)));
    std::memcpy(record->buffer->Contents() + record->counterOffset, data.bytes, size_t(record->mappedSize));
    record->mappedOffset = record->mappedSize = -1;
}

void GfxDeviceMetal::GetComputeBufferData(int32_t id, void* data, int32_t size)
{
    ComputeBufferMetal* record = FindComputeBuffer(id);
    if (!record || !data || size <= 0)
        return;
    WaitForWriter(*record, record->dataWriter);
    const size_t room = record->buffer->Length() - record->counterOffset;
    std::memcpy(data, record->buffer->Contents() + record->counterOffset, std::min(room, size_t(size)));
}

void GfxDeviceMetal::SetComputeBufferCounterValue(int32_t id, uint32_t value)
{
    ComputeBufferMetal* record = FindComputeBuffer(id);
    if (!record || record->counterOffset == 0)
        return;
    WaitForWriter(*record, record->counterWriter);
    std::memcpy(record->buffer->Contents(), &value, 4);
}

void GfxDeviceMetal::CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset)
{
    ComputeBufferMetal* from = FindComputeBuffer(source);
    ComputeBufferMetal* to = FindComputeBuffer(destination);
    if (!from || !to)
        return;
    EndPass();
    auto blit = CurrentCommandBuffer()->NewBlitCommandEncoder();
    if (!blit)
        return;
    blit->CopyFromBuffer(from->buffer, 0, to->buffer, size_t(offset) + to->counterOffset, 4);
    blit->EndEncoding();
    to->needsCommit = true;
    to->dataWriter = CurrentCommandBuffer()->shared_from_this();
}

void GfxDeviceMetal::BindComputeBuffer(int stage, int32_t id, int index)
{
    if (ComputeBufferMetal* record = FindComputeBuffer(id))
        BindBuffer(stage == 1 ? 1 : 2, record->buffer, int32_t(record->counterOffset), index);
}

void GfxDeviceMetal::DrawProceduralIndirect(GfxPrimitiveType topology, int32_t buffer, uint32_t offset)
{
    ComputeBufferMetal* record = FindComputeBuffer(buffer);
    PipelineLookup lookup;
    if (!record || !ApplyState(nullptr, 0, nullptr, 0, lookup))
        return;
    m_RenderEncoder->DrawPrimitivesIndirect(MetalPrimitiveFor(topology), record->buffer, offset);
}

void GfxDeviceMetal::DrawProceduralIndexedIndirect(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t buffer,
                                                   uint32_t offset)
{
    ComputeBufferMetal* record = FindComputeBuffer(buffer);
    PipelineLookup lookup;
    if (!indexBuffer || !record || !ApplyState(nullptr, 0, nullptr, 0, lookup))
        return;
    m_RenderEncoder->DrawIndexedPrimitivesIndirect(MetalPrimitiveFor(topology), mtl::IndexType::kUInt16,
                                                   static_cast<BufferMetal*>(indexBuffer)->Current(), 0, record->buffer,
                                                   offset);
}
