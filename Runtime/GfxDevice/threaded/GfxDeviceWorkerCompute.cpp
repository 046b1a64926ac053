#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ComputeHandles.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxStreamCodec.h"

namespace
{
// The count of a gathered group: a count the client never sends is cut to the arrays' length, and the
// entries past it are read and dropped so the stream stays in step.
int32_t GatheredCount(int32_t count)
{
    if (count > kMaxComputeCommandEntries)
        ErrorString("A compute command carries more entries than the render thread takes; the rest are dropped");
    return std::clamp(count, 0, kMaxComputeCommandEntries);
}
} // namespace

bool GfxDeviceWorker::DecodeCreateComputeConstantBuffers(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t count = reader.Read<int32_t>();
    ComputeConstantBufferHandle* records[kMaxComputeCommandEntries] = {};
    int32_t sizes[kMaxComputeCommandEntries] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        ComputeConstantBufferHandle* record = reader.Read<ComputeConstantBufferHandle*>();
        if (i < kMaxComputeCommandEntries && record != nullptr)
        {
            records[i] = record;
            sizes[i] = record->size;
        }
    }
    if (reader.Failed())
        return true;
    const int32_t gathered = GatheredCount(count);
    ComputeConstantBufferId results[kMaxComputeCommandEntries] = {};
    device.CreateComputeConstantBuffers(gathered, sizes, results);
    for (int32_t i = 0; i < gathered; ++i)
        records[i]->real = results[i];
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeUpdateComputeResources(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t count = reader.Read<int32_t>();
    const auto dirtyMask = static_cast<uint32_t>(reader.Read<int32_t>());
    ComputeConstantBufferId ids[kMaxComputeCommandEntries] = {};
    int32_t sizes[kMaxComputeCommandEntries] = {};
    int32_t offsets[kMaxComputeCommandEntries] = {};
    int32_t bindIndices[kMaxComputeCommandEntries] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        ComputeConstantBufferHandle* record = reader.Read<ComputeConstantBufferHandle*>();
        const int32_t size = reader.Read<int32_t>();
        const int32_t offset = reader.Read<int32_t>();
        const int32_t bindIndex = reader.Read<int32_t>();
        if (i < kMaxComputeCommandEntries)
        {
            ids[i] = record != nullptr ? record->real : 0;
            sizes[i] = size;
            offsets[i] = offset;
            bindIndices[i] = bindIndex;
        }
    }
    GfxBulkData data = GfxStreamCodec<GfxBulkData>::Read(reader);
    GfxStreamCodec<GfxBulkData>::ReadAfterFields(reader, data);
    if (reader.Failed())
        return true;
    device.UpdateComputeResources(GatheredCount(count), ids, dirtyMask, static_cast<const uint8_t*>(data.bytes), sizes,
                                  offsets, bindIndices);
    reader.Publish();
    return true;
}
