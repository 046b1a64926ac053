#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/GfxDevice/threaded/GfxCommandFields.h"
#include "Runtime/GfxDevice/threaded/GfxHandOverLedger.h"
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
    // A capture is replayed from memory, any number of times.
    bool Capturing() const { return m_Capturing; }

    void WriteCommand(WorkerCommand command) { Write(static_cast<uint32_t>(command)); }

    template <class T> void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // A capture that cannot grow has reported it; the value goes nowhere.
        void* target = m_Stream->ReserveWrite(sizeof(T), StreamAlignment<T>());
        if (target != nullptr)
            std::memcpy(target, &value, sizeof(T));
    }
    template <class T, class... Words> void WriteWords(Words... words)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof...(Words) * 8 == sizeof(T));
        const uint64_t values[] = {StreamWord(words)...};
        void* target = m_Stream->ReserveWrite(sizeof(T), StreamAlignment<T>());
        if (target != nullptr)
            std::memcpy(target, values, sizeof(T));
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
    template <class T> void WriteArray(const T* values, uint32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const uint32_t size = count * static_cast<uint32_t>(sizeof(T));
        if constexpr (StreamAlignment<T>() == 4)
            WriteInline(values, size);
        else if (void* target = m_Stream->ReserveWrite(size, StreamAlignment<T>()))
            std::memcpy(target, values, size);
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
    // WriteWords, WriteRecord, WriteInline, WriteArray and WriteInlineArray. A command sure to end before the stream's
    // limit is placed in one piece with one check; any other goes field by field, each reservation free
    // to wrap, grow or wait, so the bytes and where they land are the same either way.
    template <class Encode> void WriteFields(const Encode& encode)
    {
        if (!TryWriteWhole(encode, false)) [[unlikely]]
        {
            // A copy made here, so the caller's encoder never needs an address of its own.
            const Encode copy = encode;
            WriteFieldByField(copy);
        }
    }
    // The one-piece half of WriteFields, for an encoder that keeps its field-by-field path out of line
    // with its checks: the command placed, and published when asked, if it is sure to end before the
    // stream's limit; false, with nothing written, otherwise.
    template <class Encode> [[gnu::always_inline]] bool TryWriteWhole(const Encode& encode, bool publish)
    {
        GfxCommandFields<false> bound(nullptr, 0, m_Capturing);
        encode(bound);
        return TryWriteWhole(bound.Offset(), encode, publish);
    }
    // The same, with the most bytes the command can take wherever it starts given by the caller.
    template <class Encode>
    [[gnu::always_inline]] bool TryWriteWhole(uint64_t mostBytes, const Encode& encode, bool publish)
    {
        // Read before the fields are placed, as the compiler cannot tell the stream's bytes from the writer.
        ThreadedRingBuffer& stream = *m_Stream;
        publish = publish && !m_Capturing;
        const uint64_t start = stream.WriteOffset();
        if (start + mostBytes > stream.WriteLimit()) [[unlikely]]
            return false;
        GfxCommandFields<true> fields(stream.BufferAt(0), start, m_Capturing);
        encode(fields);
        stream.CommitWrite(fields.Offset());
        if (publish)
            stream.SubmitWrites();
        return true;
    }
    void WriteStreamed(const void* data, uint32_t size)
    {
        m_Stream->WriteStreamingData(data, size, 4, kStreamedChunkSize);
    }
    // Out of line, so that a command that fits keeps its values in registers: an encoder that captures
    // them by value builds its copy for this path alone.
    template <class Encode> [[gnu::noinline]] void WriteFieldByField(const Encode& encode) { encode(*this); }
    bool IsStreamed(uint32_t size) const { return !m_Capturing && size > m_Stream->GetMaxChunkSize(); }
    // A capture is read only once it has ended, so it publishes nothing.
    [[gnu::always_inline]] void Publish()
    {
        if (!m_Capturing)
            m_Stream->SubmitWrites();
    }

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
    // Streamed data blocks land in the worker's temporary block, valid until the next command reads one.
    // The ledger, when given, counts the bulk data handed over by address that the reader takes.
    GfxCommandReader(ThreadedRingBuffer& stream, bool replayingList, std::vector<uint8_t>& temporary,
                     GfxHandOverLedger* handOvers = nullptr)
        : m_Stream(stream), m_Temporary(temporary), m_HandOvers(handOvers), m_ReplayingList(replayingList)
    {
    }

    bool Failed() const { return m_Failed; }
    void NoteHandOverRead()
    {
        if (m_HandOvers != nullptr)
            m_HandOvers->Read();
    }

    template <class T> const T& Read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (const void* cell = Reserve(sizeof(T), StreamAlignment<T>()))
            return *static_cast<const T*>(cell);
        static const T kMissing{};
        return kMissing;
    }
    uint8_t ReadByteCell() { return static_cast<uint8_t>(Read<uint32_t>()); }
    // count records written by WriteArray, used in place; null when they are not in the stream whole.
    template <class T> const T* ReadArray(uint32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (uint64_t{count} * sizeof(T) > UINT32_MAX)
        {
            m_Failed = true;
            return nullptr;
        }
        return static_cast<const T*>(Reserve(count * static_cast<uint32_t>(sizeof(T)), StreamAlignment<T>()));
    }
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
    // A block written by GfxCommandWriter::WriteBlock by value, in the worker's temporary block when it
    // was streamed; null when it is empty or not in the stream whole.
    const void* ReadCopiedBlock(uint64_t size)
    {
        if (size > UINT32_MAX)
        {
            m_Failed = true;
            return nullptr;
        }
        const void* block = ReadBlock(static_cast<uint32_t>(size), false, m_Temporary);
        return size != 0 && !m_Failed ? block : nullptr;
    }
    // A streamed block is rare and large: its copy is not kept past the command that read it.
    void DropStreamedCopy()
    {
        if (m_Temporary.capacity() > m_Stream.GetMaxChunkSize())
            std::vector<uint8_t>().swap(m_Temporary);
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
    std::vector<uint8_t>& m_Temporary;
    GfxHandOverLedger* m_HandOvers;
    bool m_ReplayingList;
    bool m_Failed = false;
};
