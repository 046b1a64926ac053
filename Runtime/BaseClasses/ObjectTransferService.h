#pragma once
#include "Runtime/Transfer/TransferObjectService.h"

// The object model's answers to the transfer backends: references convert through the persistent
// manager, ids resolve through the instance-id map, class ids through the type registry (with a
// placeholder record for ids that no class registers). Registered by the object model's initialise
// step and removed by its clean-up.
class ObjectTransferService : public TransferObjectService
{
public:
    int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID) override;
    void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override;
    Object* Dereference(int32_t instanceID) override;
    int32_t GetInstanceID(const Object* object) override;
    const void* FindTypeByClassID(int32_t classID) override;
};

ObjectTransferService& GetObjectModelTransferService();
