#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the object model needs of the persistent manager, which sits above it and registers itself at
// start-up. Until then (and in tests without a fake) nothing is loadable and no object has a file.
class PersistentManagerService
{
public:
    virtual ~PersistentManagerService() = default;
    // Loads the object of a positive id from its file; null when the id belongs to no file object or
    // when the calling thread is already loading.
    virtual Object* LoadObject(int32_t instanceID) = 0;
    virtual bool CanLoadInstanceID(int32_t instanceID) = 0;
    virtual Object* FindObjectOfRunningLoad(int32_t instanceID) = 0;
    virtual Object* ResolveForThreadedLoad(int32_t instanceID) = 0;
    virtual void ForgetInstanceID(int32_t instanceID, bool recordAsDestroyed) = 0;
    virtual int32_t InstanceIDFromFileAndLocalID(int32_t fileID, int64_t pathID) = 0;
    virtual void FileAndLocalIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) = 0;
    virtual int32_t InstanceIDFromPathAndLocalID(const char* path, int64_t localID) = 0;
    // Loads and awakens the listed objects.
    virtual void LoadObjects(const int32_t* instanceIDs, size_t count) = 0;
    // 0 on success.
    virtual int32_t LoadFileCompletely(const char* path) = 0;
    // Awakens the objects in the awake queue's order (by class), skipping those destroyed meanwhile.
    virtual void AwakeObjectsInQueueOrder(const int32_t* instanceIDs, size_t count, AwakeMode awakeMode) = 0;
    // Whether the manager knows the file and the object in it that the id stands for.
    virtual bool IsObjectOnDisk(int32_t instanceID) = 0;
    // Reads the live object again from its file and awakens it; false, with the error reported, when it
    // has no file.
    virtual bool ReloadFromDisk(Object& object) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetPersistentManagerService(PersistentManagerService* service)
{
    ModuleServiceSlot<PersistentManagerService>::Set(service);
}
inline PersistentManagerService* GetPersistentManagerService()
{
    return ModuleServiceSlot<PersistentManagerService>::Get();
}

// The conversions between a serialized (m_FileID, m_PathID) pair and an instance id, against the file
// being read or written. Without a persistent manager no id has a file: both give 0.
int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID);
void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID);
