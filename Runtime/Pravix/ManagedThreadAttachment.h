#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

// For threads the runtime did not create (audio callbacks, completion handlers): at most four attach
// at once. A thread that already has a slot gets it again with its count raised. With every slot taken
// by other threads nothing is attached and the result is null; the caller then skips the managed call.
ManagedThreadHandle AttachCurrentThreadToRuntime();
// Lowers the calling thread's count and detaches at zero; false when the thread has no slot.
bool DetachCurrentThreadFromRuntime();

// Pairs the two calls for one scope.
class ScopedRuntimeThreadAttachment
{
public:
    ScopedRuntimeThreadAttachment() : m_Thread(AttachCurrentThreadToRuntime()) {}
    ~ScopedRuntimeThreadAttachment()
    {
        if (m_Thread != nullptr)
            DetachCurrentThreadFromRuntime();
    }
    ScopedRuntimeThreadAttachment(const ScopedRuntimeThreadAttachment&) = delete;
    ScopedRuntimeThreadAttachment& operator=(const ScopedRuntimeThreadAttachment&) = delete;

    bool IsAttached() const { return m_Thread != nullptr; }

private:
    ManagedThreadHandle m_Thread;
};
