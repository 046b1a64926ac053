#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/GfxDevice/threaded/GfxCommandFields.h"
#include "Runtime/GfxDevice/threaded/WorkerCommand.h"

// Data blocks above half the stream travel in chunks of this size, so they may be larger than the ring.
constexpr uint32_t kStreamedChunkSize = 4096;

// The writing side of the command format. The stream is a ring shared with the worker, or a growable
// buffer while a display list is captured (then every data block is inline, because a list is replayed
// from memory and never streamed).
class GfxCommandWriter
{
public:
    explicit GfxCommandWriter(ThreadedRingBuffer& stream, bool capturing = false)
        : m_Stream(&stream), m_Capturing(capturing)
    {
    }

    ThreadedRingBuffer& Stream() const { return *m_Stream; }

    void WriteCommand(WorkerCommand command) { Write(static_cast<uint32_t>(command)); }

    template <class T> void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // A capture that cannot grow has reported it; the value goes nowhere.
        void* target = m_Stream->ReserveWrite(sizeof(T), StreamAlignment<T>());
        if (target != nullptr)
            std::memcpy(target, &value, sizeof(T));
    }
    // The value built where it travels. One built on the stack first and copied is read back in wider
    // pieces than it was written in, and the copy waits for those stores to leave the processor.
    template <class T, class... Fields> void Emplace(const Fields&... fields)
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= StreamAlignment<T>());
        void* target = m_Stream->ReserveWrite(sizeof(T), StreamAlignment<T>());
        if (target != nullptr)
            new (target) T{fields...};
    }
    template <class T, class Fill> void WriteRecord(const Fill& fill)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (auto* target = static_cast<uint8_t*>(m_Stream->ReserveWrite(sizeof(T), StreamAlignment<T>())))
            fill(target);
    }
    // A byte in a 4-byte cell.
    void WriteByteCell(uint8_t value) { Write(static_cast<uint32_t>(value)); }
    // Bytes at the current position, padded to 4.
    void WriteInline(const void* data, uint32_t size)
    {
        // The block's padding is written as zeros, so no stale bytes travel in the stream.
        auto* target = static_cast<uint8_t*>(m_Stream->ReserveWrite(size, 4));
        if (target == nullptr)
            return;
        if (size != 0)
            std::memcpy(target, data, size);
        if (const uint32_t padding = ((size + 3u) & ~3u) - size; padding != 0)
            std::memset(target + size, 0, padding);
    }
    template <class T> void WriteInlineArray(const T* values, uint32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 16 == 0);
        WriteInline(values, count * static_cast<uint32_t>(sizeof(T)));
    }
    // A data block: by pointer when the caller keeps the memory alive, streamed when larger than half the
    // ring, inline otherwise. The reader repeats the same choice from the same size and flag.
    void WriteBlock(const void* data, uint32_t size, bool byPointer = false)
    {
        if (byPointer)
            Write(data);
        else if (IsStreamed(size))
            WriteStreamed(data, size);
        else
        {
            m_Stream->SubmitWrites();
            WriteInline(data, size);
        }
    }
    // One command's fixed and inline fields: encode(out) writes them through out's WriteCommand, Write,
    // Emplace, WriteRecord, WriteInline and WriteInlineArray. A command sure to end before the stream's
    // limit is placed in one piece with one check; any other goes field by field, each reservation free
    // to wrap, grow or wait, so the bytes and where they land are the same either way.
    template <class Encode> void WriteFields(const Encode& encode)
    {
        const uint64_t start = m_Stream->WriteOffset();
        GfxCommandFields<false> bound(nullptr, start);
        encode(bound);
        if (bound.Offset() <= m_Stream->WriteLimit()) [[likely]]
        {
            GfxCommandFields<true> fields(m_Stream->BufferAt(0), start);
            encode(fields);
            m_Stream->CommitWrite(fields.Offset());
        }
        else
        {
            // A copy made here, so the caller's encoder never needs an address of its own.
            const Encode copy = encode;
            WriteFieldByField(copy);
        }
    }
    void WriteStreamed(const void* data, uint32_t size)
    {
        m_Stream->WriteStreamingData(data, size, 4, kStreamedChunkSize);
    }
    // Out of line, so that a command that fits keeps its values in registers: an encoder that captures
    // them by value builds its copy for this path alone.
    template <class Encode> [[gnu::noinline]] void WriteFieldByField(const Encode& encode) { encode(*this); }
    bool IsStreamed(uint32_t size) const { return !m_Capturing && size > m_Stream->GetMaxChunkSize(); }
    [[gnu::always_inline]] void Publish() { m_Stream->SubmitWrites(); }

private:
    ThreadedRingBuffer* m_Stream;
    bool m_Capturing;
};

// The reading side: values are used in place until the reader publishes its position.
//
// A reservation the stream cannot give (a display list that ends inside a command, a block larger than
// the ring) is never read: the value reads as zeros, a block as null, and the reader is marked failed,
// as every read after it. Nothing after the command can be read; the command itself is not performed
// where it would use a missing pointer or block, nor by the generic decoders at all (a hand-written
// decoder of plain values passes them to the device as zeros).
class GfxCommandReader
{
public:
    GfxCommandReader(ThreadedRingBuffer& stream, bool replayingList) : m_Stream(stream), m_ReplayingList(replayingList)
    {
    }

    bool Failed() const { return m_Failed; }

    template <class T> const T& Read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (const void* cell = Reserve(sizeof(T), StreamAlignment<T>()))
            return *static_cast<const T*>(cell);
        static const T kMissing{};
        return kMissing;
    }
    uint8_t ReadByteCell() { return static_cast<uint8_t>(Read<uint32_t>()); }
    const void* ReadInline(uint32_t size) { return Reserve(size, 4); }
    // The address of a data block written by GfxCommandWriter::WriteBlock; a streamed block lands in
    // the temporary block. Null when the block is not in the stream whole.
    const void* ReadBlock(uint32_t size, bool byPointer, std::vector<uint8_t>& temporary)
    {
        if (byPointer)
        {
            const void* pointer = Read<const void*>();
            Publish();
            return pointer;
        }
        if (!m_ReplayingList && size > m_Stream.GetMaxChunkSize())
        {
            temporary.resize(size);
            return ReadStreamed(temporary.data(), size) ? temporary.data() : nullptr;
        }
        Publish();
        return ReadInline(size);
    }
    bool ReadStreamed(void* destination, uint32_t size)
    {
        if (!m_Failed && m_Stream.ReadStreamingData(destination, size, 4, kStreamedChunkSize))
            return true;
        m_Failed = true;
        return false;
    }
    void Publish() { m_Stream.ReleaseReadData(); }

private:
    const void* Reserve(uint32_t size, uint32_t alignment)
    {
        const void* cell = m_Failed ? nullptr : m_Stream.ReserveRead(size, alignment);
        m_Failed = cell == nullptr;
        return cell;
    }

    ThreadedRingBuffer& m_Stream;
    bool m_ReplayingList;
    bool m_Failed = false;
};
