#include "Runtime/GameCode/DelayedCallManager.h"

#include <algorithm>
#include <utility>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/GameCode/ObjectLookup.h"

namespace delayedcalldetail
{
struct Clocks
{
    double current = 0.0;
    double frame = 0.0;
    double fixed = 0.0;
    int32_t frameCount = 0;
};

Clocks ReadClocks()
{
    Clocks clocks;
    if (GameTimeService* time = GetGameTimeService())
    {
        clocks.current = time->GetCurrentTime();
        clocks.frame = time->GetFrameTime();
        clocks.fixed = time->GetFixedTime();
        clocks.frameCount = time->GetFrameCount();
    }
    return clocks;
}

double TimeBase(const Clocks& clocks, int32_t mode)
{
    const bool fixed = (mode & kRunFixedFrameRate) != 0;
    const bool frame = (mode & kRunDynamicFrameRate) != 0;
    if (fixed && frame)
        return std::min(clocks.fixed, clocks.frame);
    if (fixed)
        return clocks.fixed;
    if (frame)
        return clocks.frame;
    return clocks.current;
}

int32_t DestroyTarget(Object* target, void*)
{
    DestroyObjectChecked(target, false);
    return 0;
}
} // namespace delayedcalldetail

ClassTypeRecord DelayedCallManager::s_TypeRecord;

void DelayedCallManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<DelayedCallManager>(
        &GlobalGameManager::s_TypeRecord, kClassID, "DelayedCallManager", "", false));
}

void DelayedCallManager::Insert(const DelayedCall& call)
{
    if (m_FreeNodes.empty())
    {
        m_Calls.emplace(call.dueTime, call);
        return;
    }
    CallContainer::node_type node = std::move(m_FreeNodes.back());
    m_FreeNodes.pop_back();
    node.key() = call.dueTime;
    node.mapped() = call;
    m_Calls.insert(std::move(node));
}

DelayedCallManager::CallContainer::iterator DelayedCallManager::Remove(CallContainer::iterator position)
{
    if (m_Next == position)
        ++m_Next;
    if (m_FreeNodes.size() >= kKeptFreeNodes)
        return m_Calls.erase(position);
    const CallContainer::iterator next = std::next(position);
    m_FreeNodes.push_back(m_Calls.extract(position));
    return next;
}

void DelayedCallManager::Schedule(DelayedCallFunction callback, int32_t instanceID, void* userData,
                                  DelayedCallCleanupFunction cleanup, int32_t mode, float delay, float repeatRate)
{
    const delayedcalldetail::Clocks clocks = delayedcalldetail::ReadClocks();
    DelayedCall call;
    call.dueTime = delayedcalldetail::TimeBase(clocks, mode) + static_cast<double>(delay);
    call.frameLimit = (mode & kWaitForNextFrame) != 0 ? clocks.frameCount + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.instanceID = instanceID;
    call.mode = mode;
    call.stamp = m_Stamp;
    Insert(call);
}

void DelayedCallManager::Update(int32_t modeMask)
{
    m_Stamp++;
    // Several runs a frame, most with nothing scheduled: the clocks are read only for a call to test.
    if (m_Calls.empty())
        return;
    GameTimeService* time = GetGameTimeService();
    const double now = time != nullptr ? time->GetCurrentTime() : 0.0;
    const int32_t frame = time != nullptr ? time->GetFrameCount() : 0;

    CallContainer::iterator current = m_Calls.begin();
    while (current != m_Calls.end() && current->second.dueTime <= now)
    {
        m_Next = std::next(current);
        DelayedCall& call = current->second;
        // Calls scheduled during this run carry this run's stamp and wait for a later one.
        const bool runsNow = (call.mode & modeMask) != 0 && call.stamp != m_Stamp && call.frameLimit <= frame;
        if (runsNow)
        {
            Object* target = FindLiveObject(call.instanceID);
            if (target == nullptr)
            {
                const DelayedCall dropped = call;
                Remove(current);
                if (dropped.cleanup != nullptr)
                    dropped.cleanup(dropped.userData);
            }
            else if (call.repeat)
            {
                // The call's own node moves to its next due time: a repeating call allocates nothing.
                const DelayedCall ran = call;
                CallContainer::node_type node = m_Calls.extract(current);
                DelayedCall& rerun = node.mapped();
                rerun.dueTime += static_cast<double>(rerun.repeatRate);
                if ((rerun.mode & kWaitForNextFrame) != 0)
                    rerun.frameLimit = frame + 1;
                node.key() = rerun.dueTime;
                m_Calls.insert(std::move(node));
                ran.callback(target, ran.userData);
            }
            else
            {
                const DelayedCall once = call;
                Remove(current);
                const int32_t result = once.callback(target, once.userData);
                if (once.cleanup != nullptr && result == 1)
                    once.cleanup(once.userData);
            }
        }
        current = m_Next;
    }
    m_Next = m_Calls.end();
}

void DelayedCallManager::Cancel(int32_t instanceID, DelayedCallFunction callback, DelayedCallMatchFunction match,
                                void* matchData)
{
    for (CallContainer::iterator it = m_Calls.begin(); it != m_Calls.end();)
    {
        const DelayedCall call = it->second;
        if (call.instanceID == instanceID && call.callback == callback &&
            (match == nullptr || match(call.userData, matchData)))
        {
            it = Remove(it);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
        else
            ++it;
    }
}

void DelayedCallManager::CancelEither(int32_t instanceID, DelayedCallFunction callbackA, DelayedCallFunction callbackB)
{
    for (CallContainer::iterator it = m_Calls.begin(); it != m_Calls.end();)
    {
        const DelayedCall call = it->second;
        if (call.instanceID == instanceID && (call.callback == callbackA || call.callback == callbackB))
        {
            it = Remove(it);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
        else
            ++it;
    }
}

bool DelayedCallManager::HasDelayedCall(int32_t instanceID, DelayedCallFunction callback,
                                        DelayedCallMatchFunction match, void* matchData) const
{
    for (const auto& entry : m_Calls)
    {
        const DelayedCall& call = entry.second;
        if (call.instanceID == instanceID && call.callback == callback &&
            (match == nullptr || match(call.userData, matchData)))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    // The calls leave the manager before any runs, so a callback that schedules or cancels cannot
    // disturb the walk.
    CallContainer calls;
    calls.swap(m_Calls);
    m_Next = m_Calls.end();
    for (auto& entry : calls)
    {
        DelayedCall& call = entry.second;
        if ((call.mode & kRunOnClearAll) != 0)
        {
            if (Object* target = FindLiveObject(call.instanceID))
                call.callback(target, call.userData);
        }
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallManager::CleanupBeforeDestroy()
{
    ClearAll();
    GlobalGameManager::CleanupBeforeDestroy();
}

DelayedCallManager* DelayedCallManagerInstance()
{
    return static_cast<DelayedCallManager*>(GameManagerByIndex(kDelayedCallManager));
}

void DestroyDelayed(Object* object, float delay)
{
    DelayedCallManager* manager = DelayedCallManagerInstance();
    if (manager == nullptr)
        return;
    const int32_t instanceID = object != nullptr ? object->GetInstanceID() : 0;
    manager->Schedule(&delayedcalldetail::DestroyTarget, instanceID, nullptr, nullptr,
                      kRunFixedFrameRate | kRunDynamicFrameRate | kRunOnClearAll, delay, 0.0f);
}
