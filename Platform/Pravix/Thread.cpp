#define GC_THREADS
#include <gc/gc.h>

#include "Platform/Pravix/Thread.h"

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/CollectorGate.h"
#include "Platform/Pravix/Heap.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>

namespace pravix
{
namespace threaddetail
{
thread_local Thread* t_Current = nullptr;
constinit thread_local bool t_KnownToCollector = false;

// Unregisters a thread that EnsureThreadKnownToCollector registered, when the thread ends.
struct CollectorRegistration
{
    bool registered = false;
    ~CollectorRegistration()
    {
        if (registered)
        {
            const CollectorGate gate;
            GC_unregister_my_thread();
        }
    }
};
thread_local CollectorRegistration t_CollectorRegistration;

bool RegisterWithCollector()
{
    const CollectorGate gate;
    GC_stack_base base;
    return GC_get_stack_base(&base) == GC_SUCCESS && GC_register_my_thread(&base) == GC_SUCCESS;
}
} // namespace threaddetail

void threaddetail::MakeThreadKnownToCollector()
{
    // Until start-up has run the collector takes no registrations; the next allocation asks again.
    if (!IsRuntimeInitialized())
        return;
    t_KnownToCollector = true;
    const CollectorGate gate;
    if (!GC_thread_is_registered())
        t_CollectorRegistration.registered = RegisterWithCollector();
}

void Thread::SetName(const char* name)
{
    std::snprintf(m_Name, sizeof(m_Name), "%s", name);
    // The system keeps 15 bytes; the record keeps the whole name.
    char shortName[16];
    const size_t length = strnlen(name, sizeof(shortName) - 1);
    std::memcpy(shortName, name, length);
    shortName[length] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

void Thread::RootThrownException(Object* exception)
{
    if (m_ThrownHandle != 0)
        FreeHandle(m_ThrownHandle);
    m_ThrownHandle = NewHandle(exception, HandleKind::kStrong);
}

void RegisterMainThread()
{
    auto* thread = new Thread();
    thread->m_IsMain = true;
    std::snprintf(thread->m_Name, sizeof(thread->m_Name), "%s", "Main Thread");
    threaddetail::t_Current = thread;
}

Thread* CurrentThread()
{
    return threaddetail::t_Current;
}

Thread* AttachThread()
{
    if (threaddetail::t_Current != nullptr)
        return threaddetail::t_Current;
    auto* thread = new Thread();
    // Before start-up the collector refuses registrations (and aborts on them); the thread then
    // registers with its first allocation.
    thread->m_RegisteredWithCollector = IsRuntimeInitialized() && threaddetail::RegisterWithCollector();
    threaddetail::t_Current = thread;
    return thread;
}

void DetachThread(Thread* thread)
{
    if (thread == nullptr || thread != threaddetail::t_Current || thread->m_IsMain)
        return;
    if (thread->m_ThrownHandle != 0)
        FreeHandle(thread->m_ThrownHandle);
    if (thread->m_RegisteredWithCollector)
    {
        const CollectorGate gate;
        GC_unregister_my_thread();
        threaddetail::t_KnownToCollector = false;
    }
    threaddetail::t_Current = nullptr;
    delete thread;
}

FrameScope::FrameScope(const char* typeName, const char* methodName, const char* file, int line)
    : m_Frame{typeName, methodName, file, line, nullptr, nullptr}, m_Thread(CurrentThread())
{
    if (m_Thread != nullptr)
        m_Thread->PushFrame(&m_Frame);
}

FrameScope::FrameScope(const Method& method)
    : m_Frame{method.klass->fullName, method.name, method.file, method.line, nullptr, &method},
      m_Thread(CurrentThread())
{
    if (m_Thread != nullptr)
        m_Thread->PushFrame(&m_Frame);
}

FrameScope::~FrameScope()
{
    if (m_Thread != nullptr)
        m_Thread->PopFrame(&m_Frame);
}
} // namespace pravix
