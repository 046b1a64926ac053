#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"

namespace pravix
{
struct Method;

// A frame of the managed call stack, pushed by the runtime's invokers and by PRAVIX_FRAME in managed
// methods, so exceptions and stack-trace queries can name method, type, file and line.
struct ManagedFrame
{
    const char* typeName;
    const char* methodName;
    const char* file;
    int line;
    ManagedFrame* previous;
    const Method* method; // null for frames named by PRAVIX_FRAME
};

// The runtime's record of one thread that may run managed code.
class Thread
{
public:
    void SetName(const char* name);
    const char* GetName() const { return m_Name; }
    bool IsMain() const { return m_IsMain; }

    ManagedFrame* TopFrame() const { return m_TopFrame; }
    void PushFrame(ManagedFrame* frame)
    {
        frame->previous = m_TopFrame;
        m_TopFrame = frame;
    }
    void PopFrame(ManagedFrame* frame) { m_TopFrame = frame->previous; }

    // A thrown exception lives in memory the collector does not scan until it is caught; this keeps
    // the latest one alive.
    void RootThrownException(Object* exception);

private:
    friend Thread* AttachThread();
    friend void DetachThread(Thread* thread);
    friend void RegisterMainThread();
    char m_Name[64] = {};
    bool m_IsMain = false;
    bool m_RegisteredWithCollector = false;
    ManagedFrame* m_TopFrame = nullptr;
    GCHandle m_ThrownHandle = 0;
};

void RegisterMainThread();
namespace threaddetail
{
extern constinit thread_local bool t_KnownToCollector;
void MakeThreadKnownToCollector();
} // namespace threaddetail

// The collector scans only the stacks of threads it knows, so a thread that allocates managed memory
// without having attached is registered here on its first allocation, and leaves the collector when
// it ends. The check after that is one thread-local flag, inline in every allocation.
inline void EnsureThreadKnownToCollector()
{
    if (!threaddetail::t_KnownToCollector) [[unlikely]]
        threaddetail::MakeThreadKnownToCollector();
}

class FrameScope
{
public:
    FrameScope(const char* typeName, const char* methodName, const char* file, int line);
    // The frame of a registered method, named by its record.
    explicit FrameScope(const Method& method);
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    ManagedFrame m_Frame;
    Thread* m_Thread;
};
} // namespace pravix

// Names the running managed method in stack traces.
#define PRAVIX_FRAME(typeName, methodName) ::pravix::FrameScope pravixFrame_(typeName, methodName, __FILE__, __LINE__)
