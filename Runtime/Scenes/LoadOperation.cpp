#include "Runtime/Scenes/LoadOperation.h"

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scenes/IntegrationClock.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace loadoperationdetail
{
// What was loaded is integrated only once the procedural textures it brought are computed.
bool ProceduralTexturesDone()
{
    SubstanceSystemService* substance = GetSubstanceSystemService();
    return substance == nullptr || !substance->IsBusy();
}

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
} // namespace loadoperationdetail

LoadOperation::LoadOperation(std::string filePath) : instanceIDs(kMemThread), m_FilePath(std::move(filePath)) {}

void LoadOperation::OnObjectLoaded(Object& object, void* integrationQueues)
{
    auto& queues = *static_cast<IntegrationQueues*>(integrationQueues);
    const AsyncUploadHandle upload = GetUploadRequestIfTexture2D(object);
    if (upload.request != nullptr)
    {
        queues.uploads.Push(UploadRecord{upload.request, upload.generation, object.GetInstanceID()});
        return;
    }
    const ClassTypeRecord* type = object.GetTypeRecord();
    if (type != nullptr && loadoperationdetail::IsIntegratedEagerly(*type))
        queues.objects.Push(object.GetInstanceID());
}

void LoadOperation::InitializeProgress(LoadProgress& progress, float total)
{
    progress.target = &ProgressTarget();
    progress.factor = kLoadProgressFactor;
    progress.total = total;
    progress.done = 0.0f;
    progress.callbacks.push_back({&LoadOperation::OnObjectLoaded, &m_Queues});
}

void LoadOperation::QueueAwaitingIntegration()
{
    dynamic_array<int32_t> awaiting(kMemTempAlloc);
    PersistentManagerInstance()->CollectQueuedInstanceIDs(awaiting);
    for (int32_t instanceID : awaiting)
        m_Queues.objects.Push(instanceID);
}

void LoadOperation::FreeIntegrationQueues()
{
    m_Queues.uploads.FreeBlocks();
    m_Queues.objects.FreeBlocks();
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
    IntegrationQueue<UploadRecord>& uploads = m_Queues.uploads;
    IntegrationQueue<int32_t>& objects = m_Queues.objects;
    if (uploads.IsEmpty() && objects.IsEmpty())
        return loadoperationdetail::ProceduralTexturesDone();
    PersistentManager* persistent = PersistentManagerInstance();
    const uint64_t start = IntegrationClockNow();
    while (IntegrationMillisecondsSince(start) < static_cast<uint64_t>(budgetMilliseconds))
    {
        // The upload queue goes first each time, also when a record reaches it while objects are being
        // integrated: a texture that is queued as an object too is queued so after its upload record.
        UploadRecord upload{};
        int32_t instanceID = 0;
        if (uploads.Peek(upload))
        {
            if (AsyncUploadHandle{upload.request, upload.generation}.IsPending() || !persistent->TryLockIntegration())
                return false;
            persistent->IntegrateObject(upload.instanceID);
            uploads.Pop();
        }
        else if (objects.Peek(instanceID))
        {
            if (!persistent->TryLockIntegration())
                return false;
            persistent->IntegrateObject(instanceID);
            objects.Pop();
        }
        else
            break;
    }
    return uploads.IsEmpty() && objects.IsEmpty() && loadoperationdetail::ProceduralTexturesDone();
}

void LoadOperation::IntegrateMainThread()
{
    FreeIntegrationQueues();
}
