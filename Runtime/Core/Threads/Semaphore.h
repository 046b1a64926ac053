#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting semaphore, signalled from any thread. Destroy and Reset wake every thread blocked in
// WaitForSignal; Destroy (and so the destructor) also waits until those threads have left, so the
// object may go away as soon as Destroy returns. Waiting on a semaphore that was never created or was
// destroyed returns at once. Create, Reset and Destroy belong to the owner and must not overlap.
class Semaphore
{
public:
    Semaphore() = default;
    ~Semaphore() { Destroy(); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Count 0; a semaphore that already exists is reset.
    void Create();
    void Destroy();
    void WaitForSignal();
    void Signal();
    // Drops pending signals; threads waiting on the old count return.
    void Reset();

private:
    void WakeWaiters();

    std::mutex m_Mutex;
    std::condition_variable m_Signalled;
    std::condition_variable m_WaitersLeft;
    uint32_t m_Count = 0;
    // Bumped by Reset and Destroy: a waiter that sees it change was released without a signal.
    uint64_t m_Generation = 0;
    int m_Waiters = 0;
    bool m_Exists = false;
};
