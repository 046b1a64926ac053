#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/SerializeTraits.h"

// Builds a position-independent blob: structures laid out depth first in one buffer, referring to
// each other by offsets relative to the referring field, values in the target's byte order and
// pointer width. Identical sub-blocks can be folded into one. One writer per blob and thread; the
// buffer belongs to the caller.
class BlobWrite
{
public:
    static constexpr uint32_t kNullRecord = 0xfffff;

    // Where an offset pointer went: its field, its target and the buffer length before the target
    // was aligned; kNullRecord in all three for a null pointer.
    struct OffsetPtrRecord
    {
        uint32_t fieldPosition = kNullRecord;
        uint32_t targetPosition = kNullRecord;
        uint32_t lengthBefore = kNullRecord;
    };

    BlobWrite(dynamic_array<uint8_t>& buffer, uint32_t flags, int32_t targetPlatform);

    uint32_t GetFlags() const { return m_Flags; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool AllocateNext() const { return m_AllocateNext; }
    void SetReduceCopy(bool reduce) { m_ReduceCopy = reduce; }
    size_t OffsetPtrSize() const { return m_64BitOffsets ? 8 : 4; }

    // A new region of size bytes at the buffer's end, aligned; later writes go into it.
    void Reserve(size_t size, const void* source, size_t alignment);
    void Pop() { m_Contexts.pop_back(); }

    // A value at the current position of the innermost region, aligned to its size.
    template <class T> void Transfer(const T& value)
    {
        T stored = m_Swap ? ByteSwapValue(value) : value;
        uint8_t* at = Place(alignof(T), sizeof(T));
        std::memcpy(at, &stored, sizeof(T));
    }

    void TransferOffsetPtr(bool nonNull, OffsetPtrRecord& record, size_t alignment);
    // Points the record's field at an earlier identical copy of the data just written, if any, and
    // cuts that data off again.
    void ReduceCopy(const OffsetPtrRecord& record, size_t alignment);

    // Structure routines ask these: no debug pointer beside each offset pointer, and the writer.
    bool HasDebugOffsetPtr() const { return false; }
    BlobWrite& GetBlobWrite() { return *this; }

private:
    struct Context
    {
        size_t base;
        size_t current;
        const void* source;
        size_t size;
    };

    uint8_t* Place(size_t alignment, size_t size);

    uint32_t m_Flags;
    dynamic_array<uint8_t>& m_Buffer;
    int32_t m_TargetPlatform;
    bool m_AllocateNext = true;
    bool m_ReduceCopy = false;
    bool m_64BitOffsets;
    bool m_Swap;
    std::deque<Context> m_Contexts;
};
