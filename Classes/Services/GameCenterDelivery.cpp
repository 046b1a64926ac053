#include "Classes/Services/GameCenterDelivery.h"

#include <atomic>
#include <deque>
#include <memory>

#include "Classes/Services/GameCenterRecords.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"

const char* const kGameCenterNamespace = "TessalyEngine.SocialPlatforms.GameCenter";

ManagedObjectPtr GameCenterStringOrNull(const std::string& text)
{
    return text.empty() ? nullptr : ManagedStringNew(text.c_str());
}

namespace
{
struct GameCenterCallbackQueue
{
    EngineMutex mutex;
    std::deque<PendingGameCenterCallback> records;
    // The records' count, changed under the lock: a frame with nothing to deliver takes no lock.
    std::atomic<size_t> count{0};
};

GameCenterCallbackQueue& CallbackQueue()
{
    static GameCenterCallbackQueue queue;
    return queue;
}

void InvokeOnThisThread(const char* methodName, const std::function<void(ManagedInvocation&)>& appendArguments)
{
    ManagedClassHandle platform = FindManagedClass("TessalyEngine.dll", kGameCenterNamespace, "GameCenterPlatform");
    if (platform == nullptr)
        return;
    ManagedInvocation invocation(platform, methodName);
    if (!invocation.method)
        return;
    appendArguments(invocation);
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace

GameCenterArguments& GameCenterArguments::AddInt(int32_t value)
{
    m_Arguments.push_back({Argument::Kind::kInt, value, std::nullopt});
    return *this;
}

GameCenterArguments& GameCenterArguments::AddString(const char* utf8)
{
    m_Arguments.push_back(
        {Argument::Kind::kString, 0, utf8 == nullptr ? std::nullopt : std::optional<std::string>(utf8)});
    return *this;
}

GameCenterArguments& GameCenterArguments::AddCallback()
{
    m_Arguments.push_back({Argument::Kind::kCallback, 0, std::nullopt});
    return *this;
}

void GameCenterArguments::AppendTo(ManagedInvocation& invocation, ManagedObjectPtr callback) const
{
    for (const Argument& argument : m_Arguments)
    {
        switch (argument.kind)
        {
        case Argument::Kind::kInt:
            invocation.AddInt(argument.value);
            break;
        case Argument::Kind::kString:
            if (argument.text)
                invocation.AddString(argument.text->c_str());
            else
                invocation.AddObject(nullptr);
            break;
        case Argument::Kind::kCallback:
            invocation.AddObject(callback);
            break;
        }
    }
}

void InvokeGameCenterPlatformMethod(const char* methodName,
                                    const std::function<void(ManagedInvocation&)>& appendArguments)
{
    if (CurrentThreadIsMainThread())
    {
        InvokeOnThisThread(methodName, appendArguments);
        return;
    }
    ScopedRuntimeThreadAttachment attachment;
    if (attachment.IsAttached())
        InvokeOnThisThread(methodName, appendArguments);
}

void QueueGameCenterCallback(const char* methodName, ManagedGCHandle callback, GameCenterArguments arguments)
{
    GameCenterCallbackQueue& queue = CallbackQueue();
    ScopedMutexLock lock(queue.mutex);
    queue.records.push_back({methodName, callback, std::move(arguments)});
    queue.count.store(queue.records.size(), std::memory_order_release);
}

void DeliverNextGameCenterCallback()
{
    GameCenterCallbackQueue& queue = CallbackQueue();
    if (queue.count.load(std::memory_order_acquire) == 0)
        return;
    // Held for the whole delivery: a request started by the callback queues behind this record.
    ScopedMutexLock lock(queue.mutex);
    if (queue.records.empty())
        return;
    const PendingGameCenterCallback record = queue.records.front();
    ManagedObjectPtr callback = ManagedGCHandleTarget(record.callback);
    InvokeGameCenterPlatformMethod(record.methodName, [&](ManagedInvocation& invocation)
                                   { record.arguments.AppendTo(invocation, callback); });
    ManagedGCHandleFree(record.callback);
    queue.records.pop_front();
    queue.count.store(queue.records.size(), std::memory_order_relaxed);
}

size_t QueuedGameCenterCallbackCount()
{
    GameCenterCallbackQueue& queue = CallbackQueue();
    ScopedMutexLock lock(queue.mutex);
    return queue.records.size();
}

void RegisterGameCenterPlayerLoopStep()
{
    SetPlayerLoopStep(kGameCenterCallbackSlot, DeliverNextGameCenterCallback);
}
