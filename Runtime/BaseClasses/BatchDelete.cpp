#include "Runtime/BaseClasses/BatchDelete.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/ThreadedRingBuffer.h"

namespace batchdeletedetail
{
constexpr uint32_t kStreamSize = 0x100000;

struct BatchDeleteStream
{
    EngineThread thread;
    ThreadedRingBuffer stream;
};

BatchDeleteStream* s_Stream = nullptr;

Object* LookupLocked(int32_t instanceID)
{
    InstanceIDMap* map = GetInstanceIDMapLocked();
    Object* const* found = map != nullptr ? map->Find(instanceID) : nullptr;
    return found != nullptr ? *found : nullptr;
}

void* WorkerLoop(void* userData)
{
    ThreadedRingBuffer& stream = static_cast<BatchDeleteStream*>(userData)->stream;
    for (;;)
    {
        const int32_t* count = static_cast<const int32_t*>(stream.ReserveRead(sizeof(int32_t)));
        if (count == nullptr || *count <= 0)
            return nullptr;
        const int32_t size = *count;
        Object* const* objects =
            static_cast<Object* const*>(stream.ReserveRead(size * sizeof(Object*), alignof(Object*)));
        if (objects == nullptr)
            return nullptr;
        for (int32_t i = 0; i < size; i++)
        {
            if (objects[i] != nullptr)
                Object::DeleteUnregistered(objects[i]);
        }
        stream.ReleaseReadData();
    }
}
} // namespace batchdeletedetail

void StartBatchDeleteObjects()
{
    using namespace batchdeletedetail;
    if (s_Stream != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(BatchDeleteStream), alignof(BatchDeleteStream), kMemGarbageCollector, 0,
                                     __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    BatchDeleteStream* record = new (memory) BatchDeleteStream;
    record->thread.SetName("BatchDeleteObjects");
    // Objects are out of the registry before they reach the worker, so nothing waits for their deletion: the
    // worker sleeps between batches rather than spinning a processor for the next one.
    record->stream.SetSpinCount(0);
    if (!record->stream.Create(ThreadedRingBuffer::kModeThreaded, kStreamSize) ||
        !record->thread.Start(&WorkerLoop, record))
    {
        record->~BatchDeleteStream();
        FreeWithLabel(record, kMemGarbageCollector);
        return;
    }
    record->thread.ChangePriority(EngineThread::kBelowNormalPriority);
    s_Stream = record;
}

void StopBatchDeleteObjects()
{
    using namespace batchdeletedetail;
    if (s_Stream == nullptr)
        return;
    if (int32_t* count = static_cast<int32_t*>(s_Stream->stream.ReserveWrite(sizeof(int32_t))))
        *count = 0;
    s_Stream->stream.SubmitWrites();
    s_Stream->thread.Join(1);
    s_Stream->~BatchDeleteStream();
    FreeWithLabel(s_Stream, kMemGarbageCollector);
    s_Stream = nullptr;
}

bool IsBatchDeleteRunning()
{
    return batchdeletedetail::s_Stream != nullptr;
}

BatchDelete BeginBatchDelete(int32_t count)
{
    using namespace batchdeletedetail;
    BatchDelete batch;
    const int32_t capacity = std::clamp(count, 0, BatchDelete::kMaxBatchSize);
    if (s_Stream == nullptr || capacity == 0)
        return batch;
    int32_t* header = static_cast<int32_t*>(s_Stream->stream.ReserveWrite(sizeof(int32_t)));
    if (header == nullptr)
        return batch;
    // Waiting for room for the array publishes the count word, so it must be written first.
    *header = capacity;
    Object** objects =
        static_cast<Object**>(s_Stream->stream.ReserveWrite(capacity * sizeof(Object*), alignof(Object*)));
    if (objects == nullptr)
        return batch;
    batch.capacity = capacity;
    batch.objects = objects;
    return batch;
}

void CommitBatchDelete(BatchDelete& batch)
{
    using namespace batchdeletedetail;
    if (batch.objects == nullptr)
        return;
    {
        ObjectRegistryLock lock;
        for (int32_t i = 0; i < batch.size; i++)
        {
            if (batch.objects[i] != nullptr)
                Object::Unregister(batch.objects[i]);
        }
    }
    for (int32_t i = batch.size; i < batch.capacity; i++)
        batch.objects[i] = nullptr;
    s_Stream->stream.SubmitWrites();
    batch = BatchDelete();
}

void DestroyObjectsByInstanceIDs(const int32_t* instanceIDs, size_t count)
{
    using namespace batchdeletedetail;
    {
        ObjectRegistryLock lock;
        for (size_t i = 0; i < count; i++)
        {
            if (Object* object = LookupLocked(instanceIDs[i]))
                object->WillBeDestroyedWithOthers();
        }
    }
    size_t done = 0;
    while (done < count)
    {
        const int32_t size = static_cast<int32_t>(std::min<size_t>(count - done, BatchDelete::kMaxBatchSize));
        BatchDelete batch = BeginBatchDelete(size);
        if (batch.objects == nullptr)
        {
            // Without the worker the objects are destroyed here, so none is left registered.
            ObjectRegistryLock lock;
            for (int32_t i = 0; i < size; i++)
            {
                if (Object* object = LookupLocked(instanceIDs[done + i]))
                    Object::DestroyWithoutLock(object);
            }
            done += size;
            continue;
        }
        {
            ObjectRegistryLock lock;
            for (int32_t i = 0; i < size; i++)
                batch.objects[i] = LookupLocked(instanceIDs[done + i]);
        }
        batch.size = size;
        CommitBatchDelete(batch);
        done += size;
    }
}
