#include "Platform/Pravix/Monitor.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

namespace pravix
{
namespace
{
// One entry per object while any thread holds or waits for its monitor; the table's mutex guards every
// entry, and a waiter sleeps on the entry's condition until the owner lets go.
struct MonitorEntry
{
    std::thread::id owner;
    int depth = 0;
    int users = 0;
    std::condition_variable released;
};

std::mutex& TableMutex()
{
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

std::unordered_map<const Object*, MonitorEntry>& Table()
{
    static auto& table = *new std::unordered_map<const Object*, MonitorEntry>;
    return table;
}
} // namespace

void Monitor::Enter(Object* object)
{
    if (object == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("obj")));
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(TableMutex());
    MonitorEntry& entry = Table()[object];
    if (entry.depth > 0 && entry.owner == self)
    {
        entry.depth++;
        return;
    }
    entry.users++;
    entry.released.wait(lock, [&] { return entry.depth == 0; });
    entry.owner = self;
    entry.depth = 1;
}

void Monitor::Exit(Object* object)
{
    if (object == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("obj")));
    std::unique_lock<std::mutex> lock(TableMutex());
    auto found = Table().find(object);
    if (found == Table().end() || found->second.depth == 0 || found->second.owner != std::this_thread::get_id())
    {
        lock.unlock();
        Throw(NewObject<InvalidOperationException>(
            Str("Object synchronization method was called from an unsynchronized block of code.")));
    }
    MonitorEntry& entry = found->second;
    if (--entry.depth > 0)
        return;
    if (--entry.users == 0)
        Table().erase(found);
    else
        entry.released.notify_one();
}
} // namespace pravix
