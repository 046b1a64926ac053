#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

// A byte buffer on 64-byte alignment under its own label, with one 64-bit value that travels with the
// contents. Copies are deep; assignment is not offered since the text gives it no meaning.
class AlignedLabelledBuffer
{
public:
    static constexpr int kAlignment = 64;

    explicit AlignedLabelledBuffer(MemLabel label) : m_Label(label) {}
    // Copies size bytes of the data into a buffer of exactly that capacity.
    AlignedLabelledBuffer(MemLabel label, const void* data, size_t size, uint64_t value);
    AlignedLabelledBuffer(const AlignedLabelledBuffer& other);
    ~AlignedLabelledBuffer();
    AlignedLabelledBuffer& operator=(const AlignedLabelledBuffer&) = delete;

    MemLabel GetLabel() const { return m_Label; }
    const void* GetData() const { return m_Data; }
    size_t GetCapacity() const { return m_Capacity; }
    size_t GetSize() const { return m_Size; }
    uint64_t GetValue() const { return m_Value; }

private:
    // On failure the buffer stays empty (the memory manager has reported it).
    void AllocateAndCopy(const void* data, size_t capacity, size_t size);

    MemLabel m_Label;
    void* m_Data = nullptr;
    size_t m_Capacity = 0;
    size_t m_Size = 0;
    uint64_t m_Value = 0;
};
