#include "Runtime/Core/Threads/EngineThread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace enginethread
{
// The calling thread's own EngineThread, while its entry function runs.
thread_local const EngineThread* t_CurrentThread = nullptr;

const char* NameForReport(const char* name)
{
    return name != nullptr ? name : "";
}
} // namespace enginethread

bool EngineThread::Start(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    m_QuitRequested.store(false);
    m_Entry = entry;
    m_UserData = userData;
    m_Running.store(true);

    m_Processor = processor;
    m_DefaultPriority = 0;

    pthread_attr_t attributes;
    pthread_attr_t* attributesToUse = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        attributesToUse = &attributes;
    }
    const int result = pthread_create(&m_Thread, attributesToUse, &EngineThread::ThreadMain, this);
    if (attributesToUse != nullptr)
        pthread_attr_destroy(attributesToUse);

    if (result != 0)
    {
        // pthread_create leaves the handle undefined on failure; a later Join must find nothing to join.
        m_Thread = pthread_t{};
        m_Running.store(false);
        char message[512];
        std::snprintf(message, sizeof(message), "Failed to create thread '%s': %d", enginethread::NameForReport(m_Name),
                      result);
        ReportMessage(message, 0, __FILE__, __LINE__, kLogError, 0);
        return false;
    }

    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) == 0)
        m_DefaultPriority = parameters.sched_priority;

    if (m_Priority != kNormalPriority)
        ApplyPriority();
    return true;
}

void* EngineThread::ThreadMain(void* object)
{
    EngineThread* thread = static_cast<EngineThread*>(object);
    AllocatorRegistryInstance().ThreadInitialize(thread->m_TempAllocatorSize);

    // Thread affinity is not applied on this platform: the processor value is only recorded.

    if (thread->m_Name != nullptr)
    {
        char kernelName[kMaxKernelNameLength + 1];
        KernelThreadName(thread->m_Name, kernelName);
        pthread_setname_np(pthread_self(), kernelName);
    }

    enginethread::t_CurrentThread = thread;
    void* result = thread->m_Entry(thread->m_UserData);
    enginethread::t_CurrentThread = nullptr;

    // The object is not touched from here on: an owner polling the flag may treat the thread as done.
    thread->m_Running.store(false);
    AllocatorRegistryInstance().ThreadCleanup();
    return result;
}

void EngineThread::Join(int requestQuitFlag)
{
    if (m_Running.load() && (requestQuitFlag & 1) != 0)
        m_QuitRequested.store(true);

    if (!pthread_equal(m_Thread, pthread_t{}))
        JoinPlatformThread();
    m_Running.store(false);
}

void EngineThread::JoinPlatformThread()
{
    const bool joiningSelf = pthread_equal(m_Thread, pthread_self());
    if (joiningSelf)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***",
                      enginethread::NameForReport(m_Name));
        ReportMessage(message, 0, __FILE__, __LINE__, kLogError, 0);
    }

    // Joining oneself can only fail as the platform fails it. Such a thread loses its handle below, so it
    // is detached to release its stack when it ends.
    const int result = joiningSelf ? EDEADLK : pthread_join(m_Thread, nullptr);
    if (result != 0)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Error joining threads: %d", result);
        ReportMessage(message, 0, __FILE__, __LINE__, kLogError, 0);
    }
    if (joiningSelf)
        pthread_detach(m_Thread);
    m_Thread = pthread_t{};
}

void EngineThread::RequestQuit()
{
    m_QuitRequested.store(true);
}

void EngineThread::ChangePriority(int priority)
{
    if (priority == m_Priority)
        return;
    m_Priority = priority;
    if (m_Running.load())
        ApplyPriority();
}

void EngineThread::ApplyPriority()
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
        return;
    const int lowest = sched_get_priority_min(policy);
    const int highest = sched_get_priority_max(policy);
    const int mapped = MapPriority(m_Priority, lowest, highest, m_DefaultPriority);
    if (mapped != parameters.sched_priority)
    {
        parameters.sched_priority = mapped;
        pthread_setschedparam(m_Thread, policy, &parameters);
    }
}

int EngineThread::MapPriority(int priority, int lowest, int highest, int defaultPriority)
{
    switch (priority)
    {
    case kHighPriority:
        return highest;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        return lowest + (defaultPriority - lowest) / 2;
    default:
        return lowest;
    }
}

timespec EngineThread::SleepInterval(double seconds)
{
    const float value = static_cast<float>(seconds);
    // Negative times round down to a negative whole-second count, which nanosleep refuses at once.
    const float rounding = value < 0.0f ? -0.99999994f : 0.0f;
    const time_t wholeSeconds = static_cast<time_t>(value + rounding);
    const float fraction = value - static_cast<float>(wholeSeconds);
    timespec interval;
    interval.tv_sec = wholeSeconds;
    interval.tv_nsec = static_cast<long>(fraction * 1000000.0f) * 1000;
    return interval;
}

void EngineThread::SleepSeconds(double seconds)
{
    const timespec interval = SleepInterval(seconds);
    nanosleep(&interval, nullptr);
}

const char* EngineThread::CurrentThreadName()
{
    const EngineThread* thread = enginethread::t_CurrentThread;
    return thread != nullptr ? thread->m_Name : nullptr;
}

void EngineThread::KernelThreadName(const char* name, char (&kernelName)[kMaxKernelNameLength + 1])
{
    size_t length = strnlen(name, kMaxKernelNameLength + 1);
    if (length > kMaxKernelNameLength)
    {
        length = kMaxKernelNameLength;
        // Back off to the start of the sequence that the cut would split.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            length--;
    }
    std::memcpy(kernelName, name, length);
    kernelName[length] = '\0';
}
