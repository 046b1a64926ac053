#include "Runtime/Scenes/AsyncUploadReads.h"

void AsyncUploadReads::Read(int slot, const char* path, void* destination, uint32_t size, uint32_t offset)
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

AsyncUploadReadStatus AsyncUploadReads::GetStatus(int slot)
{
    AsyncReadManager* reads = AsyncReadManagerInstance();
    const AsyncReadState state = reads != nullptr ? reads->GetState(m_Commands[slot]) : m_Commands[slot].state;
    switch (state)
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

void AsyncUploadReads::WaitDone(int slot)
{
    if (AsyncReadManager* reads = AsyncReadManagerInstance())
        reads->WaitDone(m_Commands[slot]);
}
