#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "bench/StreamingCopy.h"

namespace commandstreambench
{
constexpr int kCommands = 1 << 16;
constexpr uint32_t kRingSize = 8u << 20;
constexpr uint32_t kCommandId = static_cast<uint32_t>(WorkerCommand::SetTextures);
constexpr uint32_t kQuitId = static_cast<uint32_t>(WorkerCommand::Quit);
// The reader publishes its position every this many commands, as the worker does.
constexpr int kReleaseEvery = 128;

// Each timed iteration is one batch of kCommands commands, written, then read to the end: the reader,
// started before the timed loop, counts the batches it finished and the writer waits for its own.
class BatchCounter
{
public:
    void Finish()
    {
        m_Count.fetch_add(1);
        m_Count.notify_one();
    }
    void WaitFor(uint64_t batches)
    {
        for (uint64_t seen = m_Count.load(); seen < batches; seen = m_Count.load())
            m_Count.wait(seen);
    }

private:
    std::atomic<uint64_t> m_Count{0};
};

void ReportCommands(benchmark::State& state, uint32_t payloadSize)
{
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetBytesProcessed(state.iterations() * kCommands * (payloadSize + 4));
}

// The writer's side of every transport: the timed batches, each waited for until the reader has read it,
// then the quit command and the reader's end.
template <class WriteCommand, class WriteQuit>
void WriteBatches(benchmark::State& state, uint32_t payloadSize, BatchCounter& batches, std::thread& reader,
                  WriteCommand writeCommand, WriteQuit writeQuit)
{
    uint64_t written = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCommands; ++i)
            writeCommand();
        batches.WaitFor(++written);
    }
    writeQuit();
    reader.join();
    ReportCommands(state, payloadSize);
}

// Commands of one id and a payload of the benchmark's size go through the client's ring to a reading
// thread that uses them in place.
void BM_CommandsThroughRing(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> payload(payloadSize, 3);
    ThreadedRingBuffer ring;
    ring.Create(ThreadedRingBuffer::kModeThreaded, kRingSize);
    BatchCounter batches;
    std::thread reader(
        [&]
        {
            uint64_t sum = 0;
            while (true)
            {
                for (int i = 0; i < kCommands; ++i)
                {
                    const uint32_t id = *static_cast<const uint32_t*>(ring.ReserveRead(4));
                    if (id == kQuitId)
                    {
                        ring.ReleaseReadData();
                        benchmark::DoNotOptimize(sum);
                        return;
                    }
                    sum += id + *static_cast<const uint8_t*>(ring.ReserveRead(payloadSize));
                    if ((i + 1) % kReleaseEvery == 0)
                        ring.ReleaseReadData();
                }
                ring.ReleaseReadData();
                batches.Finish();
            }
        });
    GfxCommandWriter writer(ring);
    WriteBatches(
        state, payloadSize, batches, reader,
        [&]
        {
            // As the client's encoders write a command: placed whole where it fits, then published.
            writer.WriteFields(
                [&](auto& out)
                {
                    out.WriteCommand(WorkerCommand::SetTextures);
                    out.WriteInline(payload.data(), payloadSize);
                });
            writer.Publish();
        },
        [&]
        {
            writer.WriteCommand(WorkerCommand::Quit);
            writer.Publish();
        });
}
BENCHMARK(BM_CommandsThroughRing)->Name("CommandStream/Ring")->Arg(16)->Arg(1024)->UseRealTime();

// The floor: the same bytes copied into one buffer on one thread.
void BM_CommandsByMemcpy(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const StreamingCopyBuffers buffers(kRingSize);
    const uint8_t* payload = buffers.source();
    uint8_t* target = buffers.destination();
    for (auto _ : state)
    {
        size_t position = 0;
        for (int i = 0; i < kCommands; ++i)
        {
            if (position + payloadSize + 4 > kRingSize)
                position = 0;
            std::memcpy(target + position, &kCommandId, 4);
            std::memcpy(target + position + 4, payload, payloadSize);
            position += (payloadSize + 4 + 3) & ~size_t{3};
        }
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    ReportCommands(state, payloadSize);
}
BENCHMARK(BM_CommandsByMemcpy)->Name("CommandStream/Memcpy")->Arg(16)->Arg(1024)->UseRealTime();

// Waits with the processor's pause for a while, then gives the processor away, so a side whose partner
// was descheduled does not hold a core the partner needs.
class Backoff
{
public:
    void Pause()
    {
        if (++m_Spins < 10000)
            __builtin_ia32_pause();
        else
            std::this_thread::yield();
    }

private:
    int m_Spins = 0;
};

// The plain single-producer single-consumer ring: preallocated fixed-size slots, one record each (the id
// and the payload), the writer publishing every record and the reader its position every
// kReleaseEvery records, as the client and the worker do.
class PlainRing
{
public:
    explicit PlainRing(uint32_t recordSize)
        : m_RecordSize((recordSize + 3u) & ~3u), m_Slots(kRingSize / m_RecordSize), m_Bytes(kRingSize)
    {
    }

    uint8_t* BeginWrite()
    {
        Backoff backoff;
        while (m_Written - m_SeenRead >= m_Slots)
        {
            m_SeenRead = m_Read.load(std::memory_order_acquire);
            backoff.Pause();
        }
        return Slot(m_Written);
    }
    void EndWrite() { m_PublishedWritten.store(++m_Written, std::memory_order_release); }

    const uint8_t* BeginRead()
    {
        Backoff backoff;
        while (m_Reading == m_SeenWritten)
        {
            m_SeenWritten = m_PublishedWritten.load(std::memory_order_acquire);
            backoff.Pause();
        }
        return Slot(m_Reading);
    }
    void EndRead()
    {
        if (++m_Reading % kReleaseEvery == 0)
            Release();
    }
    void Release() { m_Read.store(m_Reading, std::memory_order_release); }

private:
    uint8_t* Slot(uint64_t record) { return m_Bytes.data() + (record % m_Slots) * m_RecordSize; }

    const uint32_t m_RecordSize;
    const uint64_t m_Slots;
    std::vector<uint8_t> m_Bytes;
    alignas(64) std::atomic<uint64_t> m_PublishedWritten{0};
    alignas(64) std::atomic<uint64_t> m_Read{0};
    alignas(64) uint64_t m_Written = 0;
    uint64_t m_SeenRead = 0;
    alignas(64) uint64_t m_Reading = 0;
    uint64_t m_SeenWritten = 0;
};

void BM_CommandsThroughPlainRing(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> payload(payloadSize, 3);
    PlainRing ring(payloadSize + 4);
    BatchCounter batches;
    std::thread reader(
        [&]
        {
            uint64_t sum = 0;
            while (true)
            {
                for (int i = 0; i < kCommands; ++i)
                {
                    const uint8_t* record = ring.BeginRead();
                    uint32_t id;
                    std::memcpy(&id, record, 4);
                    if (id == kQuitId)
                    {
                        benchmark::DoNotOptimize(sum);
                        return;
                    }
                    sum += id + record[4];
                    ring.EndRead();
                }
                ring.Release();
                batches.Finish();
            }
        });
    WriteBatches(
        state, payloadSize, batches, reader,
        [&]
        {
            uint8_t* record = ring.BeginWrite();
            std::memcpy(record, &kCommandId, 4);
            std::memcpy(record + 4, payload.data(), payloadSize);
            ring.EndWrite();
        },
        [&]
        {
            std::memcpy(ring.BeginWrite(), &kQuitId, 4);
            ring.EndWrite();
        });
}
BENCHMARK(BM_CommandsThroughPlainRing)->Name("CommandStream/PlainRing")->Arg(16)->Arg(1024)->UseRealTime();

// The usual alternative: a queue of byte records under a mutex, the reader woken by a condition variable.
void BM_CommandsThroughMutexQueue(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> record(payloadSize + 4, 3);
    std::memcpy(record.data(), &kCommandId, 4);
    std::vector<uint8_t> quit(4);
    std::memcpy(quit.data(), &kQuitId, 4);
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::vector<uint8_t>> queue;
    BatchCounter batches;
    std::thread reader(
        [&]
        {
            uint64_t sum = 0;
            while (true)
            {
                for (int i = 0; i < kCommands; ++i)
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    ready.wait(lock, [&] { return !queue.empty(); });
                    uint32_t id;
                    std::memcpy(&id, queue.front().data(), 4);
                    if (id == kQuitId)
                    {
                        benchmark::DoNotOptimize(sum);
                        return;
                    }
                    sum += id + queue.front()[4];
                    queue.pop_front();
                }
                batches.Finish();
            }
        });
    const auto send = [&](const std::vector<uint8_t>& bytes)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(bytes);
        }
        ready.notify_one();
    };
    WriteBatches(
        state, payloadSize, batches, reader, [&] { send(record); }, [&] { send(quit); });
}
BENCHMARK(BM_CommandsThroughMutexQueue)->Name("CommandStream/MutexQueue")->Arg(16)->Arg(1024)->UseRealTime();

// One command the main thread waits for: FinishRendering through the client and the worker's reply.
void BM_ReplyRoundTrip(benchmark::State& state)
{
    // A device that does nothing, so the round trip measures only the client, the ring and the worker.
    GfxDeviceClient client(new NullGfxDevice(kGfxRendererMetal));
    for (auto _ : state)
        client.FinishRendering();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplyRoundTrip)->UseRealTime();

// The reference: a plain ping-pong between two threads over one mutex and a condition variable.
void BM_ConditionVariablePingPong(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t sent = 0;
    uint64_t answered = 0;
    bool quit = false;
    std::thread partner(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            while (true)
            {
                changed.wait(lock, [&] { return quit || sent != answered; });
                if (quit)
                    return;
                answered = sent;
                changed.notify_all();
            }
        });
    for (auto _ : state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++sent;
        changed.notify_all();
        changed.wait(lock, [&] { return answered == sent; });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    changed.notify_all();
    partner.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConditionVariablePingPong)->UseRealTime();
} // namespace commandstreambench
