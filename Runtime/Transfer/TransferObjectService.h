#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// What the backends need of the object model and the persistent manager, both above this library:
// the object model registers the real service at start-up; tests register a fake. Without one,
// file-local references convert to 0 and no object or class record is found.
class TransferObjectService
{
public:
    virtual ~TransferObjectService() = default;

    // The instance id of the object that the pair names in the file being read.
    virtual int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID) = 0;
    // The pair by which the file being written refers to the object; (0, 0) for 0 and for objects of no file.
    virtual void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) = 0;
    // The object of the id, loaded when needed; null for 0.
    virtual Object* Dereference(int32_t instanceID) = 0;
    virtual int32_t GetInstanceID(const Object* object) = 0;
    // The class record of a persistent class id, through the registry's second lookup for unknown
    // ids; null when neither knows it.
    virtual const void* FindTypeByClassID(int32_t classID) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetTransferObjectService(TransferObjectService* service)
{
    ModuleServiceSlot<TransferObjectService>::Set(service);
}
inline TransferObjectService* GetTransferObjectService()
{
    return ModuleServiceSlot<TransferObjectService>::Get();
}
