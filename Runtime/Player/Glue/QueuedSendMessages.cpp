#include "Runtime/Player/Glue/QueuedSendMessages.h"

#include <atomic>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace queuedsendmessages
{
struct QueuedSendMessage
{
    std::string objectName;
    std::string methodName;
    MessageArgument argument;
};

struct QueuedSendMessageList
{
    EngineMutex mutex;
    std::vector<QueuedSendMessage> entries;
    // Set with the entries under the lock: a delivery with nothing queued, every frame's, takes no lock.
    std::atomic<bool> queued{false};
};

QueuedSendMessageList& List()
{
    static QueuedSendMessageList* list = new QueuedSendMessageList();
    return *list;
}

ManagedObjectPtr Convert(const MessageArgument& argument, int depth)
{
    if (depth > kMaxMessageArgumentDepth)
        return nullptr;
    switch (argument.type)
    {
    case MessageArgument::kInteger:
        return ManagedValueBox(FindManagedClassInImage("mscorlib", "System", "Int32"), &argument.intValue);
    case MessageArgument::kFloat:
        return ManagedValueBox(FindManagedClassInImage("mscorlib", "System", "Single"), &argument.floatValue);
    case MessageArgument::kString:
        return ManagedStringNewLength(argument.stringValue.data(), argument.stringValue.size());
    case MessageArgument::kArray:
    {
        const int32_t count = static_cast<int32_t>(argument.elements.size());
        ManagedObjectPtr array =
            NewManagedArray(FindManagedClassInImage("mscorlib", "System", "Object"), sizeof(ManagedObjectPtr), count);
        for (int32_t i = 0; i < count; i++)
            ManagedArraySetReference(array, i, Convert(argument.elements[i], depth + 1));
        return array;
    }
    default:
        return nullptr;
    }
}
} // namespace queuedsendmessages

ManagedObjectPtr MessageArgumentToManaged(const MessageArgument& argument)
{
    return queuedsendmessages::Convert(argument, 1);
}

void QueueSendMessage(const char* objectName, const char* methodName, const MessageArgument& argument)
{
    queuedsendmessages::QueuedSendMessageList& list = queuedsendmessages::List();
    ScopedMutexLock lock(list.mutex);
    list.entries.push_back(
        {objectName != nullptr ? objectName : "", methodName != nullptr ? methodName : "", argument});
    list.queued.store(true, std::memory_order_release);
}

size_t QueuedSendMessageCount()
{
    queuedsendmessages::QueuedSendMessageList& list = queuedsendmessages::List();
    ScopedMutexLock lock(list.mutex);
    return list.entries.size();
}

void DeliverQueuedSendMessages()
{
    // The list is taken out before any script runs: a script that queues a message while it receives
    // one would otherwise grow the list being walked (and, under the recursive lock, on this very
    // thread). Its message waits for the next delivery, and other threads are not held up by scripts.
    queuedsendmessages::QueuedSendMessageList& list = queuedsendmessages::List();
    if (!list.queued.load(std::memory_order_acquire))
        return;
    std::vector<queuedsendmessages::QueuedSendMessage> delivering;
    {
        ScopedMutexLock lock(list.mutex);
        delivering.swap(list.entries);
        list.queued.store(false, std::memory_order_relaxed);
    }
    QueuedMessageReceiver* receiver = GetQueuedMessageReceiver();
    for (const queuedsendmessages::QueuedSendMessage& entry : delivering)
    {
        GameObject* object = receiver != nullptr ? receiver->FindGameObjectByName(entry.objectName.c_str()) : nullptr;
        if (object == nullptr)
        {
            PrintToConsole("SendMessage: object %s not found!\n", entry.objectName.c_str());
            continue;
        }
        if (!receiver->SendMessageToGameObjectScripts(*object, entry.methodName.c_str(),
                                                      MessageArgumentToManaged(entry.argument)))
            PrintToConsole("SendMessage: object %s does not have receiver for function %s!\n", entry.objectName.c_str(),
                           entry.methodName.c_str());
    }
}
