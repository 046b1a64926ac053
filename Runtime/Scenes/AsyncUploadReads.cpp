#include "Runtime/Scenes/AsyncUploadReads.h"

#include "Runtime/Graphics/AsyncUploadFileReader.h"
#include "Runtime/Scenes/AsyncReadManager.h"

namespace
{
// The upload queue's read slots, each one command of the asynchronous file reader.
class AsyncUploadReads : public AsyncUploadFileReader
{
public:
    void Read(int slot, const char* path, void* destination, uint32_t size, uint32_t offset) override
    {
        AsyncReadCommand& command = m_Commands[slot];
        command.filePath = path;
        command.buffer = destination;
        command.size = size;
        command.offset = offset;
        command.kind = kAsyncReadBytes;
        if (AsyncReadManager* reads = AsyncReadManagerInstance())
            reads->Request(command);
        else
            command.state = kAsyncReadFailed;
    }

    AsyncUploadReadStatus GetStatus(int slot) override
    {
        AsyncReadManager* reads = AsyncReadManagerInstance();
        const AsyncReadCommand& command = m_Commands[slot];
        switch (reads != nullptr ? reads->GetState(command) : command.state)
        {
        case kAsyncReadQueued:
            return kUploadReadQueued;
        case kAsyncReadFailed:
            return kUploadReadFailed;
        case kAsyncReadDone:
        case kAsyncReadNotQueued:
            break;
        }
        return kUploadReadDone;
    }

    void WaitDone(int slot) override
    {
        if (AsyncReadManager* reads = AsyncReadManagerInstance())
            reads->WaitDone(m_Commands[slot]);
    }

private:
    AsyncReadCommand m_Commands[kSlotCount];
};

AsyncUploadReads s_UploadReads;
} // namespace

void RegisterAsyncUploadReads()
{
    SetAsyncUploadFileReader(&s_UploadReads);
}

void UnregisterAsyncUploadReads()
{
    SetAsyncUploadFileReader(nullptr);
}
