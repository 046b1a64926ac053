#pragma once
#include <atomic>
#include <cstdint>

// The one block all streamed-texture reads land in. The device thread reserves space in read order
// and gives it back in the same order, so the reserved bytes are one run that wraps at most once:
// the writer runs ahead, the reader follows, and the wrap count says whether the writer has wrapped
// behind the reader.
class AsyncUploadRingBuffer
{
public:
    // The capacity is the smallest power of two not below size; no memory when that fails.
    explicit AsyncUploadRingBuffer(uint32_t size);
    ~AsyncUploadRingBuffer();
    AsyncUploadRingBuffer(const AsyncUploadRingBuffer&) = delete;
    AsyncUploadRingBuffer& operator=(const AsyncUploadRingBuffer&) = delete;

    bool IsValid() const { return m_Data != nullptr; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Data; }

    // Null when size bytes do not fit in one piece behind the writer.
    uint8_t* Allocate(uint32_t size);
    // Gives back the oldest size bytes still reserved.
    void Release(uint32_t size);

private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Capacity = 0;
    std::atomic<uint32_t> m_ReadPosition{0};
    std::atomic<uint32_t> m_WritePosition{0};
    std::atomic<uint32_t> m_WrapCount{0};
    // Where the writer was when it last wrapped: the end of the reader's old run.
    std::atomic<uint32_t> m_EndMark{0};
};
