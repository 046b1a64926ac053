#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Jobs/AtomicQueue.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Graphics/AsyncUploadFileReader.h"
#include "Runtime/Graphics/AsyncUploadManager.h"
#include "Runtime/Graphics/AsyncUploadRingBuffer.h"
#include "Runtime/Graphics/UploadImageData.h"

class GfxDevice;

// A request as the queue keeps it: what the texture filled, and where its bytes are in the ring.
struct AsyncUploadRecord : AtomicNode, AsyncUploadRequest
{
    uint8_t* destination = nullptr;
    uint32_t readSize = 0;
    uint32_t reservedBytes = 0;
    // The rescaled and the padded copy, made by the conversion job when the device cannot take the
    // stored size; both lie in the ring right after the read bytes.
    UploadImageData rescaled;
    UploadImageData padded;
    JobGroupHandle conversionFence;
    bool conversionScheduled = false;
};

// The streamed-texture upload queue. The main thread acquires, queues and polls requests; everything
// else runs on the thread that executes the graphics device, one call at a time: reads go through the
// file reader into one shared ring buffer, in order, and the device uploads what has arrived within a
// time slice per frame.
class AsyncUploadQueue : public AsyncUploadManager
{
public:
    static constexpr int kSlotCount = AsyncUploadFileReader::kSlotCount;

    AsyncUploadQueue();
    // Waits for reads still writing into the ring.
    ~AsyncUploadQueue() override;
    AsyncUploadQueue(const AsyncUploadQueue&) = delete;
    AsyncUploadQueue& operator=(const AsyncUploadQueue&) = delete;

    AsyncUploadRequest* AcquireRequest() override;
    AsyncUploadHandle QueueRequest(AsyncUploadRequest* request) override;
    int32_t GetUploadBufferSizeMB() const override;
    void ApplyQualitySettings() override;

    // Device thread. Uploads what has been read until the time slice is used up, the queue is empty or
    // the awaited texture (0: none) is uploaded; then issues the next reads.
    void ProcessUploads(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB, TextureID awaitedTexture);
    // Device thread. Returns once the request, queued with the generation, is uploaded or has failed;
    // the requests read before it are uploaded first.
    void UploadUntilDone(GfxDevice& device, TextureID texture, AsyncUploadRequest* request, int32_t generation,
                         int32_t bufferSizeMB);
    // Device thread. Blocks until the oldest read in flight finishes.
    void WaitForCurrentRead();

    // Device thread, for the tests: the ring's memory (0 = none), the size it was made for, the size a
    // request that did not fit needs, and the counters since the last idle point.
    uint32_t GetRingCapacity() const { return m_Ring != nullptr ? m_Ring->GetCapacity() : 0; }
    int64_t GetBufferCapacity() const { return m_BufferCapacity; }
    int64_t GetNeededSize() const { return m_NeededSize; }
    int32_t GetReadsIssued() const { return m_ReadsIssued; }
    int32_t GetRequestsCompleted() const { return m_RequestsCompleted; }

private:
    struct ReadSlot
    {
        AsyncUploadRecord* record = nullptr;
        // Set when there was no file reader to hand the read to.
        bool failedUnread = false;
    };

    void AdvanceReadSlots();
    void IssueReads();
    bool IssueRead(AsyncUploadRecord& record, int slot);
    void AdjustBuffer(int32_t bufferSizeMB);
    void Upload(GfxDevice& device, AsyncUploadRecord& record);
    bool UploadConverted(GfxDevice& device, AsyncUploadRecord& record);
    bool UploadAsStored(GfxDevice& device, AsyncUploadRecord& record);
    // Counts the request as done, moves its generation on and returns it to the free stack.
    void Complete(AsyncUploadRecord& record);
    void FailRead(AsyncUploadRecord& record);
    AsyncUploadReadStatus SlotStatus(int slot) const;

    AtomicQueueNode* TakeNode(AtomicStack& freeNodes);
    void Enqueue(AtomicQueue& queue, AtomicStack& freeNodes, AsyncUploadRecord* record);
    AsyncUploadRecord* Dequeue(AtomicQueue& queue, AtomicStack& freeNodes);
    AsyncUploadRecord* NewRecord();

    int32_t m_ReadsIssued = 0;
    int32_t m_RequestsCompleted = 0;
    std::atomic<int32_t> m_RequestsSubmitted{0};
    int64_t m_BufferCapacity = 0;
    int64_t m_NeededSize = 0;
    int m_ReadCursor = 0;
    int m_IssueCursor = 0;
    AtomicQueue* m_Pending = nullptr;
    AtomicQueue* m_Ready = nullptr;
    AsyncUploadRecord* m_Deferred = nullptr;
    ReadSlot m_Slots[kSlotCount];
    std::unique_ptr<AsyncUploadRingBuffer> m_Ring;
    AtomicStack* m_FreePendingNodes = nullptr;
    AtomicStack* m_FreeReadyNodes = nullptr;
    AtomicStack* m_FreeRecords = nullptr;
    // Every record made, freed with the queue; only the main thread makes them.
    std::vector<std::unique_ptr<AsyncUploadRecord>> m_Records;
};
