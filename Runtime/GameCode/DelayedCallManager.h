#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

using DelayedCallFunction = int32_t (*)(Object* target, void* userData);
using DelayedCallCleanupFunction = int32_t (*)(void* userData);
using DelayedCallMatchFunction = bool (*)(void* callUserData, void* matchData);

// Mode bits of a delayed call: which clock its due time counts on and which frame points run it.
enum DelayedCallMode : int32_t
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    kWaitForNextFrame = 8,
    kAfterLoadingCompleted = 16,
    kEndOfFrame = 32,
    kRunOnClearAll = 64,
};

// Runs a function on an engine object later, once or repeatedly, at the frame points whose mask
// shares a bit with the call's mode. Targets are held by instance id, so a call whose target was
// destroyed is dropped. Main thread only.
class DelayedCallManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(DelayedCallManager)

public:
    static constexpr int32_t kClassID = 98;

    DelayedCallManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode) {}
    ~DelayedCallManager() override = default;

    void CleanupBeforeDestroy() override;

    using GameManager::Update;
    // Runs the due calls whose mode shares a bit with the mask.
    virtual void Update(int32_t modeMask);

    void Schedule(DelayedCallFunction callback, int32_t instanceID, void* userData, DelayedCallCleanupFunction cleanup,
                  int32_t mode, float delay, float repeatRate);
    void Cancel(int32_t instanceID, DelayedCallFunction callback, DelayedCallMatchFunction match = nullptr,
                void* matchData = nullptr);
    void CancelEither(int32_t instanceID, DelayedCallFunction callbackA, DelayedCallFunction callbackB);
    bool HasDelayedCall(int32_t instanceID, DelayedCallFunction callback, DelayedCallMatchFunction match = nullptr,
                        void* matchData = nullptr) const;
    // Runs the calls marked to run on clearing, then every clean-up, and empties the manager.
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }

private:
    struct DelayedCall
    {
        double dueTime;
        int32_t frameLimit;
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCallFunction callback;
        DelayedCallCleanupFunction cleanup;
        int32_t instanceID;
        int32_t mode;
        int32_t stamp;
    };
    // A multimap inserts after equal keys, so equal due times run in scheduling order.
    using CallContainer = std::multimap<double, DelayedCall>;

    void Insert(const DelayedCall& call);
    // Keeps the running update's next position valid.
    CallContainer::iterator Remove(CallContainer::iterator position);

    CallContainer m_Calls;
    CallContainer::iterator m_Next = m_Calls.end();
    // The nodes of calls that ran or were cancelled, for the next calls scheduled: a coroutine that
    // waits every few frames allocates nothing once the manager holds enough of them.
    static constexpr size_t kKeptFreeNodes = 64;
    std::vector<CallContainer::node_type> m_FreeNodes;
    int32_t m_Stamp = 0;
};

// The manager from the manager table, or null before the global managers exist.
DelayedCallManager* DelayedCallManagerInstance();

// Destroys the object, with the destroy checks, after the delay.
void DestroyDelayed(Object* object, float delay);
