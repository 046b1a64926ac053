#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <mutex>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Thread.h"
#include "managed/game/core/GameGenericRingBuffer.h"

namespace ringbench
{
constexpr int32_t kCapacity = 64;

using Buffer = Game::GameGenericRingBuffer<pravix::Object>;

// The reference: a deque of the same capacity under a mutex, dropping the oldest when full and answering
// the last read when empty.
class GuardedDeque
{
public:
    void Enqueue(pravix::Object* value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Queue.size() == kCapacity)
            m_Queue.pop_front();
        m_Queue.push_back(value);
    }
    pravix::Object* Dequeue()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Queue.empty())
        {
            m_Last = m_Queue.front();
            m_Queue.pop_front();
        }
        return m_Last;
    }

private:
    std::mutex m_Mutex;
    std::deque<pravix::Object*> m_Queue;
    pravix::Object* m_Last = nullptr;
};

pravix::Object* Value()
{
    static pravix::Object* const value = pravix::NewObject<pravix::Object>();
    return value;
}

// One thread: an enqueue and a dequeue an iteration. Two threads: thread 0 writes, thread 1 reads.
void RingBuffer(benchmark::State& state)
{
    static Buffer* buffer = nullptr;
    pravix::Thread* attached = nullptr;
    if (state.thread_index() == 0)
    {
        pravix::InitializeRuntime();
        static pravix::Ref<Buffer> kept = pravix::New<Buffer>(kCapacity);
        buffer = kept.Get();
        Value();
    }
    else
    {
        attached = pravix::AttachThread();
    }
    for (auto _ : state)
    {
        if (state.threads() == 1 || state.thread_index() == 0)
            buffer->Enqueue(Value());
        if (state.threads() == 1 || state.thread_index() == 1)
            benchmark::DoNotOptimize(buffer->Dequeue().Get());
    }
    if (attached != nullptr)
        pravix::DetachThread(attached);
}

void MutexDeque(benchmark::State& state)
{
    static GuardedDeque deque;
    if (state.thread_index() == 0)
    {
        pravix::InitializeRuntime();
        Value();
    }
    for (auto _ : state)
    {
        if (state.threads() == 1 || state.thread_index() == 0)
            deque.Enqueue(Value());
        if (state.threads() == 1 || state.thread_index() == 1)
            benchmark::DoNotOptimize(deque.Dequeue());
    }
}

BENCHMARK(RingBuffer)->Name("RingBuffer/Monitor")->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(MutexDeque)->Name("RingBuffer/MutexDeque")->Threads(1)->Threads(2)->UseRealTime();
} // namespace ringbench
