#include <benchmark/benchmark.h>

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

namespace commandstreambench
{
constexpr int kCommands = 1 << 16;
constexpr uint32_t kRingSize = 8u << 20;

// Commands of one id and a payload of the benchmark's size go through the ring to a reading thread that
// uses them in place, publishing its position as the worker does.
void BM_CommandsThroughRing(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> payload(payloadSize, 3);
    for (auto _ : state)
    {
        ThreadedRingBuffer ring;
        ring.Create(ThreadedRingBuffer::kModeThreaded, kRingSize);
        std::thread reader(
            [&]
            {
                uint64_t sum = 0;
                for (int i = 0; i < kCommands; ++i)
                {
                    sum += *static_cast<const uint32_t*>(ring.ReserveRead(4));
                    sum += *static_cast<const uint8_t*>(ring.ReserveRead(payloadSize));
                    if ((i & 127) == 127)
                        ring.ReleaseReadData();
                }
                ring.ReleaseReadData();
                benchmark::DoNotOptimize(sum);
            });
        GfxCommandWriter writer(ring);
        for (int i = 0; i < kCommands; ++i)
        {
            writer.WriteCommand(WorkerCommand::SetTextures);
            writer.WriteInline(payload.data(), payloadSize);
            writer.Publish();
        }
        reader.join();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetBytesProcessed(state.iterations() * kCommands * (payloadSize + 4));
}
BENCHMARK(BM_CommandsThroughRing)->Arg(16)->Arg(1024)->UseRealTime();

// The floor: the same bytes copied into one buffer on one thread.
void BM_CommandsByMemcpy(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> payload(payloadSize, 3);
    std::vector<uint8_t> target(kRingSize);
    for (auto _ : state)
    {
        size_t position = 0;
        for (int i = 0; i < kCommands; ++i)
        {
            if (position + payloadSize + 4 > target.size())
                position = 0;
            const uint32_t id = 10032;
            std::memcpy(target.data() + position, &id, 4);
            std::memcpy(target.data() + position + 4, payload.data(), payloadSize);
            position += (payloadSize + 4 + 3) & ~size_t{3};
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetBytesProcessed(state.iterations() * kCommands * (payloadSize + 4));
}
BENCHMARK(BM_CommandsByMemcpy)->Arg(16)->Arg(1024)->UseRealTime();

// The usual alternative: a queue of byte records under a mutex, the reader woken by a condition variable.
void BM_CommandsThroughMutexQueue(benchmark::State& state)
{
    const auto payloadSize = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> record(payloadSize + 4, 3);
    for (auto _ : state)
    {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::vector<uint8_t>> queue;
        std::thread reader(
            [&]
            {
                uint64_t sum = 0;
                for (int i = 0; i < kCommands; ++i)
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    ready.wait(lock, [&] { return !queue.empty(); });
                    sum += queue.front()[0];
                    queue.pop_front();
                }
                benchmark::DoNotOptimize(sum);
            });
        for (int i = 0; i < kCommands; ++i)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                queue.push_back(record);
            }
            ready.notify_one();
        }
        reader.join();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetBytesProcessed(state.iterations() * kCommands * (payloadSize + 4));
}
BENCHMARK(BM_CommandsThroughMutexQueue)->Arg(16)->Arg(1024)->UseRealTime();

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
