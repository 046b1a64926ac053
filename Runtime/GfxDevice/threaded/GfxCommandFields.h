#pragma once
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <type_traits>

#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/GfxDevice/threaded/WorkerCommand.h"

// Alignment of a value in the stream: 8 for anything holding an 8-byte field, else 4.
template <class T> constexpr uint32_t StreamAlignment()
{
    return alignof(T) >= 8 ? 8u : 4u;
}

// An 8-byte word of a record: a pointer's address or an unsigned value, zero-extended.
template <class T> uint64_t StreamWord(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(value);
    else
        return static_cast<uint64_t>(value);
}

// One 4-byte cell of memory the caller may have just written, into a vector register. Each load lies
// within one of the caller's stores however the compiler wrote them (a wider load spanning two waits
// until both have left the processor, behind every store before them); the empty statement keeps the
// compiler from joining neighbouring loads.
inline __m128i LoadStreamCell(const void* source)
{
    __m128i cell = _mm_loadu_si32(source);
    asm("" : "+x"(cell));
    return cell;
}
// Four cells in order as one vector, for one 16-byte store.
inline __m128i JoinStreamCells(__m128i first, __m128i second, __m128i third, __m128i fourth)
{
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(first, second), _mm_unpacklo_epi32(third, fourth));
}

// The fields of one command. With Places they are written from a stream offset exactly where
// reservations of their own would put them, with no check and no call per field, so only once the whole
// command is known to end before the stream's limit; without, Offset grows by the most each field can
// take wherever the command starts.
template <bool Places> class GfxCommandFields
{
public:
    GfxCommandFields(uint8_t* buffer, uint64_t offset, bool capturing)
        : m_Buffer(buffer), m_Offset(offset), m_Capturing(capturing)
    {
    }

    uint64_t Offset() const { return m_Offset; }
    bool Capturing() const { return m_Capturing; }

    void WriteCommand(WorkerCommand command) { Write(static_cast<uint32_t>(command)); }
    template <class T> void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        uint8_t* target = Next(sizeof(T), StreamAlignment<T>());
        if constexpr (Places)
            std::memcpy(target, &value, sizeof(T));
    }
    // A T made of 8-byte words, each pair placed with one 16-byte store: an encoder is bound by its
    // stores rather than its arithmetic, and a pair built in a vector register takes one store for two.
    template <class T, class... Words> void WriteWords(Words... words)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof...(Words) * 8 == sizeof(T) && sizeof(T) % 16 == 0);
        uint8_t* target = Next(sizeof(T), StreamAlignment<T>());
        if constexpr (Places)
        {
            const uint64_t values[] = {StreamWord(words)...};
            for (uint32_t pair = 0; pair < sizeof...(Words) / 2; ++pair)
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(target + pair * 16),
                    _mm_set_epi64x(static_cast<int64_t>(values[pair * 2 + 1]), static_cast<int64_t>(values[pair * 2])));
        }
    }
    // A T whose bytes fill(target) writes, as the caller knows best which pieces to copy whole.
    template <class T, class Fill> void WriteRecord(const Fill& fill)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        uint8_t* target = Next(sizeof(T), StreamAlignment<T>());
        if constexpr (Places)
            fill(target);
    }
    [[gnu::always_inline]] void WriteInline(const void* data, uint32_t size)
    {
        uint8_t* target = Next(size, 4);
        if constexpr (Places)
        {
            const uint32_t cells = size / 4;
            if (cells * 4 <= kSmallBlockLimit)
                CopySmallBlock(target, static_cast<const uint8_t*>(data), cells * 4);
            else if (cells <= kCellCopyLimit)
                CopyCells(target, static_cast<const uint8_t*>(data), cells);
            else
                std::memcpy(target, data, cells * 4);
            if (const uint32_t tail = size % 4; tail != 0)
            {
                uint8_t last[4] = {};
                std::memcpy(last, static_cast<const uint8_t*>(data) + cells * 4, tail);
                std::memcpy(target + cells * 4, last, 4);
            }
        }
    }

    // count records as one block aligned as a record is: one of 4-byte fields as an inline block.
    template <class T> [[gnu::always_inline]] void WriteArray(const T* values, uint32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (StreamAlignment<T>() == 4)
            WriteInline(values, count * static_cast<uint32_t>(sizeof(T)));
        else
        {
            uint8_t* target = Next(count * static_cast<uint32_t>(sizeof(T)), StreamAlignment<T>());
            if constexpr (Places)
                std::memcpy(target, values, count * sizeof(T));
        }
    }

    // count records of 4-byte fields, such as draw ranges the caller has just built, as one inline
    // block. They are read a cell at a time straight into the lanes of a vector register and written in
    // 16-byte pieces, so as not to fill the store queue.
    template <class T> void WriteInlineArray(const T* values, uint32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 16 == 0);
        uint8_t* target = Next(count * static_cast<uint32_t>(sizeof(T)), 4);
        if constexpr (Places)
        {
            const auto* source = reinterpret_cast<const uint8_t*>(values);
            const auto* end = source + count * sizeof(T);
            for (; source != end; source += 16, target += 16)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(target),
                                 JoinStreamCells(LoadStreamCell(source), LoadStreamCell(source + 4),
                                                 LoadStreamCell(source + 8), LoadStreamCell(source + 12)));
            }
        }
    }

private:
    // A block of up to 64 bytes, a multiple of 4, is copied in at most four pieces that may overlap: the
    // first and last 16 bytes and the two pieces inside them, or below 16 bytes the first two cells and
    // the last, so that the usual few bindings or values take no loop. Below 16 bytes the pieces are cells,
    // as a larger block's tail always was, so that each load lies within one of the caller's stores.
    static constexpr uint32_t kSmallBlockLimit = 64;
    [[gnu::always_inline]] static void CopySmallBlock(uint8_t* target, const uint8_t* source, uint32_t bytes)
    {
        if (bytes >= 16)
        {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
            const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + bytes - 16));
            if (bytes > 32)
            {
                const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16));
                const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + bytes - 32));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 16), second);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(target + bytes - 32), third);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + bytes - 16), last);
        }
        else if (bytes >= 8)
        {
            const uint32_t first = ReadCell(source);
            const uint32_t second = ReadCell(source + 4);
            const uint32_t last = ReadCell(source + bytes - 4);
            std::memcpy(target, &first, sizeof(first));
            std::memcpy(target + 4, &second, sizeof(second));
            std::memcpy(target + bytes - 4, &last, sizeof(last));
        }
        else if (bytes != 0)
        {
            const uint32_t cell = ReadCell(source);
            std::memcpy(target, &cell, sizeof(cell));
        }
    }
    // A larger block is copied in 16-byte pieces, then 4-byte cells, without the library's call and its
    // choice of method by size. The empty statements keep the compiler from making the loop that call.
    static constexpr uint32_t kCellCopyLimit = 64;
    static void CopyCells(uint8_t* target, const uint8_t* source, uint32_t cells)
    {
        uint32_t i = 0;
        for (; i + 4 <= cells; i += 4)
        {
            std::memcpy(target + i * 4, source + i * 4, 16);
            asm("" ::: "memory");
        }
        for (; i < cells; ++i)
        {
            const uint32_t cell = ReadCell(source + i * 4);
            std::memcpy(target + i * 4, &cell, sizeof(cell));
        }
    }
    // One 4-byte load into a general register, kept apart for the same reason as LoadStreamCell.
    static uint32_t ReadCell(const uint8_t* source)
    {
        uint32_t cell;
        std::memcpy(&cell, source, sizeof(cell));
        asm("" : "+r"(cell));
        return cell;
    }

    uint8_t* Next(uint32_t size, uint32_t alignment)
    {
        if constexpr (Places)
        {
            const uint64_t offset = ThreadedRingBuffer::AlignOffset(m_Offset, alignment);
            m_Offset = offset + ThreadedRingBuffer::PaddedSize(size, alignment);
            return m_Buffer + offset;
        }
        else
        {
            // Positions are multiples of 4, so an alignment adds at most alignment - 4 bytes; the bound
            // does not depend on where the command starts, and a fixed command's is a constant.
            m_Offset += ThreadedRingBuffer::PaddedSize(size, alignment) + (alignment > 4 ? alignment - 4 : 0);
            return nullptr;
        }
    }

    uint8_t* m_Buffer;
    uint64_t m_Offset;
    bool m_Capturing;
};
