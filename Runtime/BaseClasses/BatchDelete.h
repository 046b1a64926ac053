#pragma once
#include <cstddef>
#include <cstdint>

class Object;

// Objects destroyed in bulk are unregistered on the main thread, under the object-registry lock, and
// their destructors run on the "BatchDeleteObjects" thread, one batch at a time in submission order.
// One producer (the main thread) and one consumer (that thread).
struct BatchDelete
{
    static constexpr int32_t kMaxBatchSize = 256;

    int32_t capacity = 0;
    int32_t size = 0;
    Object** objects = nullptr;
};

void StartBatchDeleteObjects();
void StopBatchDeleteObjects();
bool IsBatchDeleteRunning();

// Reserves room for min(count, 256) objects; the caller fills them and sets the size.
BatchDelete BeginBatchDelete(int32_t count);
void CommitBatchDelete(BatchDelete& batch);

// Ids without an object are skipped.
void DestroyObjectsByInstanceIDs(const int32_t* instanceIDs, size_t count);
