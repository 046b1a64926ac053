#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

enum AsyncUploadReadStatus : int32_t
{
    kUploadReadDone = 0,
    kUploadReadQueued = 1,
    kUploadReadFailed = 2,
    kUploadReadIdle = 3,
};

// The asynchronous file reader as the upload queue uses it: a fixed set of read slots, each one read in
// flight at a time. The reader lives above textures; the scenes module fills this slot. Device thread.
class AsyncUploadFileReader
{
public:
    static constexpr int kSlotCount = 32;

    virtual ~AsyncUploadFileReader() = default;

    // Starts reading size bytes at offset of the file into destination; the slot is queued until the
    // reader finishes. The path must outlive the read.
    virtual void Read(int slot, const char* path, void* destination, uint32_t size, uint32_t offset) = 0;
    // Done, queued or failed for a slot that was read; done for one never read.
    virtual AsyncUploadReadStatus GetStatus(int slot) = 0;
    // Returns once the slot's read is no longer queued.
    virtual void WaitDone(int slot) = 0;
};

inline void SetAsyncUploadFileReader(AsyncUploadFileReader* reader)
{
    ModuleServiceSlot<AsyncUploadFileReader>::Set(reader);
}
inline AsyncUploadFileReader* AsyncUploadFileReaderInstance()
{
    return ModuleServiceSlot<AsyncUploadFileReader>::Get();
}
