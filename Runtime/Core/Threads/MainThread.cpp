#include "Runtime/Core/Threads/MainThread.h"

#include <atomic>

namespace
{
// Before the player records it, no thread counts as the main thread.
std::atomic<ThreadID> s_MainThreadID{};
std::atomic<bool> s_MainThreadRecorded{false};
} // namespace

ThreadID CurrentThreadID()
{
    return pthread_self();
}

void SetCurrentThreadAsMain()
{
    s_MainThreadID.store(pthread_self(), std::memory_order_relaxed);
    s_MainThreadRecorded.store(true, std::memory_order_release);
}

bool CurrentThreadIsMainThread()
{
    return s_MainThreadRecorded.load(std::memory_order_acquire) &&
           pthread_equal(s_MainThreadID.load(std::memory_order_relaxed), pthread_self());
}
