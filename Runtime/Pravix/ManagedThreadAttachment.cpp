#include "Runtime/Pravix/ManagedThreadAttachment.h"

#include <pthread.h>

#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace managedattachdetail
{
struct Slot
{
    pthread_t thread;
    ManagedThreadHandle runtimeThread;
    int count;
};

constexpr int kSlotCount = 4;

struct Table
{
    EngineMutex mutex;
    Slot slots[kSlotCount] = {};
};

Table& GetTable()
{
    static Table table;
    return table;
}
} // namespace managedattachdetail

ManagedThreadHandle AttachCurrentThreadToRuntime()
{
    using namespace managedattachdetail;
    Table& table = GetTable();
    ScopedMutexLock lock(table.mutex);
    const pthread_t self = pthread_self();
    Slot* free = nullptr;
    for (Slot& slot : table.slots)
    {
        if (slot.count > 0 && pthread_equal(slot.thread, self))
        {
            slot.count++;
            return slot.runtimeThread;
        }
        if (slot.count == 0 && free == nullptr)
            free = &slot;
    }
    if (free == nullptr)
        return nullptr;
    free->thread = self;
    free->runtimeThread = ManagedThreadAttach(ManagedCurrentDomain());
    free->count = 1;
    return free->runtimeThread;
}

bool DetachCurrentThreadFromRuntime()
{
    using namespace managedattachdetail;
    Table& table = GetTable();
    ScopedMutexLock lock(table.mutex);
    const pthread_t self = pthread_self();
    for (Slot& slot : table.slots)
    {
        if (slot.count == 0 || !pthread_equal(slot.thread, self))
            continue;
        if (--slot.count == 0)
        {
            ManagedThreadDetach(slot.runtimeThread);
            slot.runtimeThread = nullptr;
        }
        return true;
    }
    return false;
}
