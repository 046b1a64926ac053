#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The buffers of every reference that copies with memcpy.
//
// glibc's memcpy of one and the same 16 to 64 KiB runs anywhere from 3 to 40 GB/s depending on how
// source and destination fall against each other: a destination a little past the source in its page
// stalls the loads on the stores before them, and some processors' string moves slow down when the two
// sit at different offsets in their cache lines. Both buffers start on a page and the destination lies
// half a page into its own, so the copy runs at the machine's streaming rate wherever the heap puts them.
class StreamingCopyBuffers
{
public:
    explicit StreamingCopyBuffers(size_t size)
        : m_Size(size), m_Source(Allocate(size)), m_DestinationBlock(Allocate(size + kDestinationOffset))
    {
        // Written once, so no page of the source is the shared zero page.
        std::memset(m_Source, 1, m_Size);
        std::memset(m_DestinationBlock, 0, m_Size + kDestinationOffset);
    }
    ~StreamingCopyBuffers()
    {
        std::free(m_Source);
        std::free(m_DestinationBlock);
    }
    StreamingCopyBuffers(const StreamingCopyBuffers&) = delete;
    StreamingCopyBuffers& operator=(const StreamingCopyBuffers&) = delete;

    uint8_t* source() const { return m_Source; }
    uint8_t* destination() const { return m_DestinationBlock + kDestinationOffset; }
    size_t size() const { return m_Size; }

    void Copy() const
    {
        std::memcpy(destination(), m_Source, m_Size);
        benchmark::DoNotOptimize(destination());
        benchmark::ClobberMemory();
    }

private:
    static constexpr size_t kPageSize = 4096;
    static constexpr size_t kDestinationOffset = kPageSize / 2;

    static uint8_t* Allocate(size_t size)
    {
        void* block = std::aligned_alloc(kPageSize, (size + kPageSize - 1) / kPageSize * kPageSize);
        if (block == nullptr)
            std::abort();
        return static_cast<uint8_t*>(block);
    }

    size_t m_Size;
    uint8_t* m_Source;
    uint8_t* m_DestinationBlock;
};

// The common reference: `size` bytes copied once an iteration, reported as bytes per second.
inline void RunStreamingCopy(benchmark::State& state, size_t size)
{
    const StreamingCopyBuffers buffers(size);
    for (auto _ : state)
        buffers.Copy();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
