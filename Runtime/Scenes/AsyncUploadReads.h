#pragma once
#include "Runtime/Graphics/AsyncUploadFileReader.h"
#include "Runtime/Scenes/AsyncReadManager.h"

// The texture upload queue's read slots, each one command of the asynchronous file reader.
class AsyncUploadReads : public AsyncUploadFileReader
{
public:
    void Read(int slot, const char* path, void* destination, uint32_t size, uint32_t offset) override;
    AsyncUploadReadStatus GetStatus(int slot) override;
    void WaitDone(int slot) override;

private:
    AsyncReadCommand m_Commands[kSlotCount];
};
