#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"

namespace objectservices
{
PersistentManagerService* s_PersistentManager = nullptr;
ManagedObjectService* s_ManagedObjects = nullptr;
} // namespace objectservices

void SetPersistentManagerService(PersistentManagerService* service)
{
    objectservices::s_PersistentManager = service;
}

PersistentManagerService* GetPersistentManagerService()
{
    return objectservices::s_PersistentManager;
}

void SetManagedObjectService(ManagedObjectService* service)
{
    objectservices::s_ManagedObjects = service;
}

ManagedObjectService* GetManagedObjectService()
{
    return objectservices::s_ManagedObjects;
}

int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID)
{
    PersistentManagerService* service = objectservices::s_PersistentManager;
    return service != nullptr ? service->InstanceIDFromFileAndLocalID(fileID, pathID) : 0;
}

void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    if (PersistentManagerService* service = objectservices::s_PersistentManager)
        service->FileAndLocalIDFromInstanceID(instanceID, fileID, pathID);
}
