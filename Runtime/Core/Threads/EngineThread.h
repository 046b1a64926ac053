#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <pthread.h>

// The object every engine thread is started through. The thread gets its own temporary allocator for
// its whole life and carries its name both in the kernel (cut to what Linux accepts) and in full here.
// Start, Join, ChangePriority and the setters belong to the owning thread; the running and quit flags
// are hints for the entry's loop, readable from anywhere, and synchronise nothing else.
class EngineThread
{
public:
    using EntryFunction = void* (*)(void* userData);

    enum Priority
    {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighPriority = 4,
    };

    static constexpr size_t kDefaultTempAllocatorSize = 0x10000;
    // Linux refuses thread names longer than this many bytes.
    static constexpr size_t kMaxKernelNameLength = 15;

    EngineThread() = default;
    // Releases nothing: a started thread must be joined first.
    ~EngineThread() = default;
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // A stack size of 0 keeps the platform's default. False, after an error report, when the platform
    // could not create the thread; the object is then as if never started.
    bool Start(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Bit 0 of the flag asks a running thread to quit before waiting for it.
    void Join(int requestQuitFlag = 0);
    void RequestQuit();
    void ChangePriority(int priority);

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitRequested() const { return m_QuitRequested.load(); }
    int GetPriority() const { return m_Priority; }

    // The text is not copied: it must outlive the thread. Set it before Start.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    void SetTempAllocatorSize(size_t size) { m_TempAllocatorSize = size; }
    size_t GetTempAllocatorSize() const { return m_TempAllocatorSize; }

    // Microsecond resolution; a negative time returns at once.
    static void SleepSeconds(double seconds);
    // The full name of the calling engine thread; null on a thread not started through EngineThread
    // or started without a name.
    static const char* CurrentThreadName();

    // The platform priority for an engine priority within the policy's range; the default is what the
    // platform gave the thread at creation. Every value but 1, 2 and 4 lands on the lowest.
    static int MapPriority(int priority, int lowest, int highest, int defaultPriority);
    // The interval SleepSeconds hands to nanosleep.
    static timespec SleepInterval(double seconds);
    // The first kMaxKernelNameLength bytes of the name, shortened further so no UTF-8 sequence is split.
    static void KernelThreadName(const char* name, char (&kernelName)[kMaxKernelNameLength + 1]);

private:
    static void* ThreadMain(void* object);
    void ApplyPriority();
    void JoinPlatformThread();

    pthread_t m_Thread{};
    int m_DefaultPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    int m_Priority = kNormalPriority;
    size_t m_TempAllocatorSize = kDefaultTempAllocatorSize;
    const char* m_Name = nullptr;
};
