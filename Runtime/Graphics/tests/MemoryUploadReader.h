#pragma once
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Graphics/AsyncUploadFileReader.h"

// Files held in memory; a read stays queued until the test finishes it.
class MemoryUploadReader : public AsyncUploadFileReader
{
public:
    void Read(int slot, const char* path, void* destination, uint32_t size, uint32_t offset) override
    {
        m_Slots[slot] = {path, destination, size, offset, kUploadReadQueued};
    }
    AsyncUploadReadStatus GetStatus(int slot) override { return m_Slots[slot].status; }
    void WaitDone(int slot) override { Finish(slot); }

    void FinishAll()
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            Finish(slot);
    }

    std::map<std::string, std::vector<uint8_t>> files;

private:
    struct Slot
    {
        std::string path;
        void* destination = nullptr;
        uint32_t size = 0;
        uint32_t offset = 0;
        AsyncUploadReadStatus status = kUploadReadDone;
    };

    void Finish(int slot)
    {
        Slot& read = m_Slots[slot];
        if (read.status != kUploadReadQueued)
            return;
        const auto file = files.find(read.path);
        if (file == files.end() || uint64_t(read.offset) + read.size > file->second.size())
        {
            read.status = kUploadReadFailed;
            return;
        }
        std::memcpy(read.destination, file->second.data() + read.offset, read.size);
        read.status = kUploadReadDone;
    }

    Slot m_Slots[kSlotCount];
};
