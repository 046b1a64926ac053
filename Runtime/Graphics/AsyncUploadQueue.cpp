#include "Runtime/Graphics/AsyncUploadQueue.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"
#include "Runtime/Graphics/AsyncUploadConversion.h"
#include "Runtime/Graphics/AsyncUploadQualityLevel.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int kPreallocatedCount = 32;
constexpr int64_t kMegabyte = 1048576;
// Ring positions are 32-bit and the ring is a power of two: a request past this can never be read.
constexpr int64_t kLargestRead = int64_t(1) << 30;
constexpr int32_t kWaitSliceMs = 2;
// The device's sampling mode for textures that are not shadow maps.
constexpr int32_t kNoShadowCompare = 2;

bool IsNonPowerOfTwo(int32_t width, int32_t height)
{
    return (width & (width - 1)) != 0 || (height & (height - 1)) != 0;
}

GLTextureSettings RequestSettings(const AsyncUploadRequest& request)
{
    GLTextureSettings settings;
    settings.m_FilterMode = request.filterMode;
    settings.m_Aniso = request.anisotropy;
    settings.m_MipBias = request.mipBias;
    settings.m_WrapMode = request.wrapMode;
    settings.ApplyFormatFilterLimits(request.format);
    return settings;
}

void ConvertRecord(void* userData)
{
    const AsyncUploadRecord& record = *static_cast<AsyncUploadRecord*>(userData);
    UploadImageData source;
    source.data = record.destination;
    source.format = TextureFormat(record.format);
    source.width = record.width;
    source.height = record.height;
    source.mipCount = record.mipCount;
    source.imageStride = record.imageSize > 0 ? record.imageSize : record.readSize;
    ConvertStreamedImages(source, record.readSize, std::max(1, record.imageCount),
                          record.usageMode == Texture2D::kUsagePadded, record.rescaled, record.padded);
}

UploadImageData DescribeTarget(TextureFormat format, int32_t width, int32_t height, bool hasMips, int64_t imageSize)
{
    UploadImageData target;
    target.format = format;
    target.width = width;
    target.height = height;
    target.mipCount = hasMips ? ComputeMipCount(width, height, 1) : 1;
    target.imageStride = imageSize;
    return target;
}
} // namespace

AsyncUploadQueue::AsyncUploadQueue()
{
    m_Pending = AtomicQueue::Create();
    m_Ready = AtomicQueue::Create();
    m_FreePendingNodes = AtomicStack::Create();
    m_FreeReadyNodes = AtomicStack::Create();
    m_FreeRecords = AtomicStack::Create();
    m_Records.reserve(kPreallocatedCount);
    for (int i = 0; i < kPreallocatedCount; ++i)
    {
        m_FreePendingNodes->Push(TakeNode(*m_FreePendingNodes));
        m_FreeReadyNodes->Push(TakeNode(*m_FreeReadyNodes));
        m_FreeRecords->Push(NewRecord());
    }
}

AsyncUploadQueue::~AsyncUploadQueue()
{
    AsyncUploadFileReader* reader = AsyncUploadFileReaderInstance();
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        if (reader != nullptr && m_Slots[slot].record != nullptr && !m_Slots[slot].failedUnread)
            reader->WaitDone(slot);
    }
    for (const std::unique_ptr<AsyncUploadRecord>& record : m_Records)
        WaitForJobGroup(record->conversionFence);
    const auto freeNodes = [](AtomicStack* stack)
    {
        while (AtomicNode* node = stack->Pop())
            FreeWithLabel(node, kMemThread);
        AtomicStack::Destroy(stack);
    };
    const auto drain = [](AtomicQueue* queue, AtomicStack* freeNodes)
    {
        while (AtomicQueueNode* node = queue->Dequeue())
            freeNodes->Push(node);
        AtomicQueue::Destroy(queue);
    };
    drain(m_Pending, m_FreePendingNodes);
    drain(m_Ready, m_FreeReadyNodes);
    freeNodes(m_FreePendingNodes);
    freeNodes(m_FreeReadyNodes);
    AtomicStack::Destroy(m_FreeRecords);
}

AsyncUploadRecord* AsyncUploadQueue::NewRecord()
{
    m_Records.push_back(std::make_unique<AsyncUploadRecord>());
    return m_Records.back().get();
}

AtomicQueueNode* AsyncUploadQueue::TakeNode(AtomicStack& freeNodes)
{
    if (AtomicNode* node = freeNodes.Pop())
        return static_cast<AtomicQueueNode*>(node);
    // The queues free their last dummy under this label, and any node may end as one.
    void* memory = AllocateWithLabel(sizeof(AtomicQueueNode), 16, kMemThread, 0, __FILE__, __LINE__);
    return new (memory) AtomicQueueNode();
}

void AsyncUploadQueue::Enqueue(AtomicQueue& queue, AtomicStack& freeNodes, AsyncUploadRecord* record)
{
    AtomicQueueNode* node = TakeNode(freeNodes);
    node->SetPayload(0, record);
    queue.Enqueue(node);
}

AsyncUploadRecord* AsyncUploadQueue::Dequeue(AtomicQueue& queue, AtomicStack& freeNodes)
{
    AtomicQueueNode* node = queue.Dequeue();
    if (node == nullptr)
        return nullptr;
    AsyncUploadRecord* record = static_cast<AsyncUploadRecord*>(node->GetPayload(0));
    freeNodes.Push(node);
    return record;
}

AsyncUploadRequest* AsyncUploadQueue::AcquireRequest()
{
    AtomicNode* node = m_FreeRecords->Pop();
    AsyncUploadRecord* record = node != nullptr ? static_cast<AsyncUploadRecord*>(node) : NewRecord();
    // The generation survives the reset: handles to the record's earlier uses must stay done.
    AsyncUploadRequest fresh;
    fresh.generation = record->generation;
    static_cast<AsyncUploadRequest&>(*record) = fresh;
    record->destination = nullptr;
    record->readSize = 0;
    record->reservedBytes = 0;
    record->rescaled = UploadImageData();
    record->padded = UploadImageData();
    record->conversionFence.Clear();
    record->conversionScheduled = false;
    return record;
}

AsyncUploadHandle AsyncUploadQueue::QueueRequest(AsyncUploadRequest* request)
{
    AsyncUploadRecord* record = static_cast<AsyncUploadRecord*>(request);
    const AsyncUploadHandle handle{request, request->generation};
    // Counted first, so the device thread never finds more reads issued than requests submitted.
    m_RequestsSubmitted.fetch_add(1, std::memory_order_acq_rel);
    Enqueue(*m_Pending, *m_FreePendingNodes, record);
    return handle;
}

int32_t AsyncUploadQueue::GetUploadBufferSizeMB() const
{
    return CurrentAsyncUploadQualityLevel().bufferSizeMB;
}

void AsyncUploadQueue::ApplyQualitySettings()
{
    if (!HasGfxDevice())
        return;
    const AsyncUploadQualityLevel level = CurrentAsyncUploadQualityLevel();
    GfxDeviceInstance()->SetAsyncUploadSettings(level.timeSliceMs, level.bufferSizeMB, 0);
}

void AsyncUploadQueue::ProcessUploads(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB,
                                      TextureID awaitedTexture)
{
    const double start = MonotonicTimeSeconds();
    const double budget = double(timeSliceMs) / 1000.0;
    AdvanceReadSlots();
    while (MonotonicTimeSeconds() - start < budget)
    {
        AsyncUploadRecord* record = Dequeue(*m_Ready, *m_FreeReadyNodes);
        if (record == nullptr)
            break;
        const TextureID texture = record->textureId;
        Upload(device, *record);
        if (awaitedTexture != 0 && texture == awaitedTexture)
            break;
    }
    AdjustBuffer(bufferSizeMB);
    IssueReads();
}

void AsyncUploadQueue::UploadUntilDone(GfxDevice& device, TextureID texture, AsyncUploadRequest* request,
                                       int32_t generation, int32_t bufferSizeMB)
{
    while (request->LoadGeneration() == generation)
    {
        ProcessUploads(device, kWaitSliceMs, bufferSizeMB, texture);
        if (request->LoadGeneration() != generation)
            break;
        WaitForCurrentRead();
    }
}

void AsyncUploadQueue::WaitForCurrentRead()
{
    if (m_RequestsSubmitted.load(std::memory_order_acquire) == 0)
        return;
    const ReadSlot& slot = m_Slots[m_ReadCursor];
    AsyncUploadFileReader* reader = AsyncUploadFileReaderInstance();
    if (slot.record != nullptr && !slot.failedUnread && reader != nullptr)
        reader->WaitDone(m_ReadCursor);
}

AsyncUploadReadStatus AsyncUploadQueue::SlotStatus(int slot) const
{
    if (m_Slots[slot].record == nullptr)
        return kUploadReadIdle;
    AsyncUploadFileReader* reader = AsyncUploadFileReaderInstance();
    if (m_Slots[slot].failedUnread || reader == nullptr)
        return kUploadReadFailed;
    return reader->GetStatus(slot);
}

void AsyncUploadQueue::AdvanceReadSlots()
{
    for (int step = 0; step < kSlotCount; ++step)
    {
        ReadSlot& slot = m_Slots[m_ReadCursor];
        const AsyncUploadReadStatus status = SlotStatus(m_ReadCursor);
        if (status == kUploadReadQueued || status == kUploadReadIdle)
            return;
        AsyncUploadRecord& record = *slot.record;
        if (status == kUploadReadDone)
        {
            if (record.needsConversion)
            {
                if (!record.conversionScheduled)
                {
                    record.conversionScheduled = true;
                    ScheduleJob(record.conversionFence, &ConvertRecord, &record, kJobFlagImmediate);
                }
                if (!IsJobGroupDone(record.conversionFence))
                    return;
            }
            Enqueue(*m_Ready, *m_FreeReadyNodes, &record);
        }
        else
            FailRead(record);
        slot = ReadSlot();
        m_ReadCursor = (m_ReadCursor + 1) % kSlotCount;
    }
}

void AsyncUploadQueue::FailRead(AsyncUploadRecord& record)
{
    WaitForJobGroup(record.conversionFence);
    PrintToConsole("async texture load: failed to load %s from %s\n", record.objectName.c_str(),
                   record.streamPath.c_str());
    Complete(record);
}

void AsyncUploadQueue::IssueReads()
{
    if (m_Ring == nullptr)
        return;
    AsyncUploadRecord* record = m_Deferred != nullptr ? m_Deferred : Dequeue(*m_Pending, *m_FreePendingNodes);
    while (record != nullptr)
    {
        if (m_Slots[m_IssueCursor].record != nullptr || !IssueRead(*record, m_IssueCursor))
        {
            m_Deferred = record;
            return;
        }
        m_IssueCursor = (m_IssueCursor + 1) % kSlotCount;
        m_Deferred = nullptr;
        record = Dequeue(*m_Pending, *m_FreePendingNodes);
    }
}

bool AsyncUploadQueue::IssueRead(AsyncUploadRecord& record, int slot)
{
    const TextureFormat format = TextureFormat(record.format);
    const int64_t readSize = record.streamSize;
    int64_t size = readSize + GetBytesPerPixel(format);
    if (record.needsConversion)
    {
        const TextureFormat rescaledFormat = TextureFormat(record.convertedFormat);
        size += GetBytesPerPixel(rescaledFormat) + record.rescaledSize * std::max(1, record.imageCount);
        size += record.paddedSize * std::max(1, record.imageCount) + GetBytesPerPixel(format);
    }
    size = (size + 3) & ~int64_t(3);
    ReadSlot& target = m_Slots[slot];
    if (size > kLargestRead)
    {
        // No ring can hold it: the read fails where it would have been read, in order.
        target.record = &record;
        target.failedUnread = true;
        m_ReadsIssued++;
        return true;
    }
    if (size >= m_BufferCapacity)
        m_NeededSize = std::max(m_NeededSize, size);
    uint8_t* destination = m_Ring->Allocate(uint32_t(size));
    if (destination == nullptr)
        return false;
    record.reservedBytes = uint32_t(size);
    record.readSize = uint32_t(readSize);
    record.destination = destination;
    if (record.needsConversion)
    {
        const int32_t images = std::max(1, record.imageCount);
        const bool hasMips = record.hasMipMaps;
        record.rescaled = DescribeTarget(TextureFormat(record.convertedFormat), record.rescaledWidth,
                                         record.rescaledHeight, hasMips, record.rescaledSize);
        record.rescaled.data = destination + readSize + GetBytesPerPixel(format);
        record.padded = DescribeTarget(format, record.paddedWidth, record.paddedHeight, hasMips, record.paddedSize);
        record.padded.data = record.rescaled.data + record.rescaledSize * images +
                             GetBytesPerPixel(TextureFormat(record.convertedFormat));
    }
    target.record = &record;
    m_ReadsIssued++;
    AsyncUploadFileReader* reader = AsyncUploadFileReaderInstance();
    if (reader == nullptr)
        target.failedUnread = true;
    else
        reader->Read(slot, record.streamPath.c_str(), destination, record.readSize, record.streamOffset);
    return true;
}

void AsyncUploadQueue::AdjustBuffer(int32_t bufferSizeMB)
{
    if (m_ReadsIssued != m_RequestsCompleted)
        return;
    int32_t issued = m_ReadsIssued;
    if (m_RequestsSubmitted.compare_exchange_strong(issued, 0, std::memory_order_acq_rel))
    {
        m_Ring.reset();
        m_BufferCapacity = 0;
        m_NeededSize = 0;
        m_ReadsIssued = 0;
        m_RequestsCompleted = 0;
        return;
    }
    // A ring of no size would never take a read, and a wait for a texture would never end.
    const int64_t configured = std::clamp<int64_t>(bufferSizeMB, 1, kLargestRead / kMegabyte) * kMegabyte;
    m_NeededSize = std::max(configured, m_NeededSize);
    if (m_NeededSize > m_BufferCapacity)
    {
        m_Ring.reset();
        m_BufferCapacity = m_NeededSize;
        m_Ring = std::make_unique<AsyncUploadRingBuffer>(uint32_t(m_BufferCapacity));
    }
}

void AsyncUploadQueue::Upload(GfxDevice& device, AsyncUploadRecord& record)
{
    WaitForJobGroup(record.conversionFence);
    bool uploaded = false;
    if (record.dimension == kTexDim2D)
        uploaded = record.needsConversion ? UploadConverted(device, record) : UploadAsStored(device, record);
    else if (record.dimension == kTexDimCube)
    {
        uploaded = device.UploadTextureCube(record.textureId, record.destination, record.readSize, record.imageSize,
                                            record.width, record.format, record.mipCount, kUploadDataByReference,
                                            record.colorSpace);
        RequestSettings(record).ApplyOn(device, record.textureId, kTexDimCube, record.hasMipMaps, kNoShadowCompare,
                                        false);
    }
    if (!uploaded)
        ErrorString("AsyncResourceUpload failed.");
    if (!record.objectName.empty())
        device.SetTextureDebugLabel(record.textureId, record.objectName.c_str());
    Complete(record);
}

bool AsyncUploadQueue::UploadConverted(GfxDevice& device, AsyncUploadRecord& record)
{
    const GLTextureSettings settings = RequestSettings(record);
    const auto upload = [&](TextureID texture, const UploadImageData& image, int64_t size)
    {
        TextureUpload2DDesc desc;
        desc.data = image.data;
        desc.dataSize = size;
        desc.width = image.width;
        desc.height = image.height;
        desc.format = image.format;
        desc.mipCount = image.mipCount;
        desc.uploadFlags = kUploadDataByReference;
        desc.usageMode = record.usageMode;
        desc.colorSpace = record.colorSpace;
        device.UploadTexture2D(texture, desc);
        settings.ApplyOn(device, texture, kTexDim2D, record.hasMipMaps, kNoShadowCompare, false);
    };
    if (record.usageMode == Texture2D::kUsagePadded)
        upload(record.textureId, record.padded, record.paddedSize);
    else
        upload(record.textureId, record.rescaled, record.rescaledSize);
    if (record.secondTextureId != 0)
        upload(record.secondTextureId, record.padded, record.paddedSize);
    return record.destination != nullptr;
}

bool AsyncUploadQueue::UploadAsStored(GfxDevice& device, AsyncUploadRecord& record)
{
    const TextureFormat format = TextureFormat(record.format);
    int32_t width = record.width;
    int32_t height = record.height;
    int64_t offset = 0;
    const int32_t skip = Texture::MasterLimitLevelsToSkip(width, height, record.mipCount);
    for (int32_t level = 0; level < skip; ++level)
    {
        offset += ComputeImageSize(width, height, format);
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
    }
    TextureUpload2DDesc desc;
    desc.data = record.destination + offset;
    desc.dataSize = std::max<int64_t>(int64_t(record.readSize) - offset, 0);
    desc.width = width;
    desc.height = height;
    desc.format = format;
    desc.mipCount = record.mipCount - skip;
    desc.uploadFlags = kUploadDataByReference;
    desc.usageMode = record.usageMode;
    desc.colorSpace = record.colorSpace;
    const GLTextureSettings settings = RequestSettings(record);
    const bool nonPowerOfTwo = IsNonPowerOfTwo(record.width, record.height);
    device.UploadTexture2D(record.textureId, desc);
    settings.ApplyOn(device, record.textureId, kTexDim2D, record.hasMipMaps, kNoShadowCompare, nonPowerOfTwo);
    if (record.secondTextureId != 0)
    {
        device.UploadTexture2D(record.secondTextureId, desc);
        settings.ApplyOn(device, record.secondTextureId, kTexDim2D, record.hasMipMaps, kNoShadowCompare, nonPowerOfTwo);
    }
    return record.destination != nullptr;
}

void AsyncUploadQueue::Complete(AsyncUploadRecord& record)
{
    m_RequestsCompleted++;
    if (m_Ring != nullptr)
        m_Ring->Release(record.reservedBytes);
    record.reservedBytes = 0;
    std::atomic_ref<int32_t>(record.generation).fetch_add(1, std::memory_order_acq_rel);
    m_FreeRecords->Push(&record);
}
