#include "Runtime/BaseClasses/ObjectTransferService.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

int32_t ObjectTransferService::InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID)
{
    return ::InstanceIDFromLocalFileID(fileID, pathID);
}

void ObjectTransferService::LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    ::LocalFileIDFromInstanceID(instanceID, fileID, pathID);
}

Object* ObjectTransferService::Dereference(int32_t instanceID)
{
    return DereferencePPtr(instanceID);
}

int32_t ObjectTransferService::GetInstanceID(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

const void* ObjectTransferService::FindTypeByClassID(int32_t classID)
{
    if (const ClassTypeRecord* type = ::FindTypeByClassID(classID))
        return type;
    return GetTypeRegistry().GetPlaceholderType(classID);
}

ObjectTransferService& GetObjectModelTransferService()
{
    static ObjectTransferService s_Service;
    return s_Service;
}
