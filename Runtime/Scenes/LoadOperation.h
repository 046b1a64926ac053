#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Scenes/IntegrationQueue.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

class Object;
struct AsyncUploadRequest;
struct LoadProgress;

// Loads objects on the loading thread and hands the loaded ones to the main thread a slice at a
// time, so that integration goes on while loading does.
class LoadOperation : public PreloadManagerOperation
{
public:
    // Share of the progress the loading covers; the rest comes with the integration.
    static constexpr float kLoadProgressFactor = 0.9f;

    explicit LoadOperation(std::string filePath);

    void Perform() override;
    bool IntegrateTimeSliced(int budgetMilliseconds) override;
    void IntegrateMainThread() override;
    std::string GetDebugName() const override { return m_FilePath; }

    // Loading thread, per loaded object: a texture whose pixels are still being uploaded waits in the
    // upload queue, other textures, meshes and animation clips are queued for integration at once; the
    // rest reach it through the persistent manager's waiting list.
    static void OnObjectLoaded(Object& object, void* integrationQueues);

    // Filled by the creator before the operation is queued.
    dynamic_array<int32_t> instanceIDs;

protected:
    // A progress record for this operation's loads, with the integration callback.
    void InitializeProgress(LoadProgress& progress, float total);
    // Appends every loaded object still waiting for the main thread to the object queue.
    void QueueAwaitingIntegration();
    void FreeIntegrationQueues();

    std::string m_FilePath;

private:
    // A loaded texture and the upload handle that must be done before it is integrated.
    struct UploadRecord
    {
        AsyncUploadRequest* request;
        int32_t generation;
        int32_t instanceID;
    };
    // Written by the loading thread, read by the main thread.
    struct IntegrationQueues
    {
        IntegrationQueue<UploadRecord> uploads;
        IntegrationQueue<int32_t> objects;
    };

    IntegrationQueues m_Queues;
};
