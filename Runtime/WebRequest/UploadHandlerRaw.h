#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/WebRequest/UploadHandler.h"

// A body of bytes the handler copied when it was made. The body is read before the connection
// starts, so no lock guards the read position.
class UploadHandlerRaw : public UploadHandler
{
public:
    // Without bytes or with a length of 0 the handler has no body.
    UploadHandlerRaw(const void* data, uint64_t length);

    void Rewind() override { m_Position = 0; }
    uint32_t Read(void* destination, size_t elementSize, size_t elementCount) override;
    uint64_t GetRemainingBytes() const override { return m_Position < m_Length ? m_Length - m_Position : 0; }
    const uint8_t* GetData() const override { return m_Data; }
    uint64_t GetBytesRead() const override { return m_Position; }
    float GetProgress() const override;

protected:
    ~UploadHandlerRaw() override;

private:
    uint8_t* m_Data = nullptr;
    uint64_t m_Length = 0;
    uint64_t m_Position = 0;
};
