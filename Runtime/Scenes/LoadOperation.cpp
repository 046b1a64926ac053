#include "Runtime/Scenes/LoadOperation.h"

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace loadoperationdetail
{
// Classes whose objects are integrated as soon as they are loaded (absent ones are not in this build).
constexpr const char* kEagerIntegrationClasses[] = {"AnimationClip", "Texture", "Mesh"};

bool IsIntegratedEagerly(const ClassTypeRecord& type)
{
    for (const char* name : kEagerIntegrationClasses)
    {
        const ClassTypeRecord* base = FindTypeByName(name);
        if (base != nullptr && IsDerivedFrom(type, *base))
            return true;
    }
    return false;
}

uint64_t WholeMillisecondsSince(uint64_t start)
{
    return MachTicksToNanoseconds(MachAbsoluteTime() - start) / 1000000;
}
} // namespace loadoperationdetail

LoadOperation::LoadOperation(std::string filePath) : instanceIDs(kMemThread), m_FilePath(std::move(filePath)) {}

void LoadOperation::OnObjectLoaded(Object& object, void* objectQueue)
{
    const ClassTypeRecord* type = object.GetTypeRecord();
    if (type != nullptr && loadoperationdetail::IsIntegratedEagerly(*type))
        static_cast<IntegrationQueue<int32_t>*>(objectQueue)->Push(object.GetInstanceID());
}

void LoadOperation::InitializeProgress(LoadProgress& progress, float total)
{
    progress.target = &ProgressTarget();
    progress.factor = kLoadProgressFactor;
    progress.total = total;
    progress.done = 0.0f;
    progress.callbacks.push_back({&LoadOperation::OnObjectLoaded, &m_ObjectQueue});
}

void LoadOperation::QueueAwaitingIntegration()
{
    dynamic_array<int32_t> awaiting(kMemTempAlloc);
    PersistentManagerInstance()->CollectQueuedInstanceIDs(awaiting);
    for (int32_t instanceID : awaiting)
        m_ObjectQueue.Push(instanceID);
}

void LoadOperation::Perform()
{
    LoadProgress progress;
    InitializeProgress(progress, static_cast<float>(instanceIDs.size()));
    PersistentManagerInstance()->LoadObjectsThreaded(instanceIDs.data(), instanceIDs.size(), &progress);
    QueueAwaitingIntegration();
    instanceIDs = dynamic_array<int32_t>(kMemThread);
    SetProgress(1.0f);
}

bool LoadOperation::IntegrateTimeSliced(int budgetMilliseconds)
{
    if (m_ObjectQueue.IsEmpty())
        return true;
    PersistentManager* persistent = PersistentManagerInstance();
    const uint64_t start = MachAbsoluteTime();
    int32_t instanceID = 0;
    while (loadoperationdetail::WholeMillisecondsSince(start) < static_cast<uint64_t>(budgetMilliseconds) &&
           m_ObjectQueue.Peek(instanceID))
    {
        if (!persistent->TryLockIntegration())
            return false;
        persistent->IntegrateObject(instanceID);
        m_ObjectQueue.Pop();
    }
    return m_ObjectQueue.IsEmpty();
}

void LoadOperation::IntegrateMainThread()
{
    FreeIntegrationQueues();
}
