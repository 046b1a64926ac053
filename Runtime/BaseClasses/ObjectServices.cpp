#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"

int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID)
{
    PersistentManagerService* service = GetPersistentManagerService();
    return service != nullptr ? service->InstanceIDFromFileAndLocalID(fileID, pathID) : 0;
}

void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    if (PersistentManagerService* service = GetPersistentManagerService())
        service->FileAndLocalIDFromInstanceID(instanceID, fileID, pathID);
}
