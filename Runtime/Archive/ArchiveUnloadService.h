#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// The object and persistent-manager steps of unloading an asset bundle's archive. The serialization
// module's unit registers the real service; without one no file was ever loaded from an archive, so
// those steps have nothing to do. Main thread.
class ArchiveUnloadService
{
public:
    virtual ~ArchiveUnloadService() = default;
    // The object behind the instance id, loaded when needed; null when it is gone.
    virtual Object* DereferenceObject(int32_t instanceID) = 0;
    // Destroys every object in memory that was loaded from the serialized file at the path.
    virtual void DestroyObjectsOfFile(const char* filePath) = 0;
    virtual void UnloadStream(const char* filePath) = 0;
    virtual void DestroyObjectByInstanceID(int32_t instanceID) = 0;
    // Closes the file and forgets every identifier that maps into it.
    virtual void RemoveFile(const char* filePath) = 0;
};

inline void SetArchiveUnloadService(ArchiveUnloadService* service)
{
    ModuleServiceSlot<ArchiveUnloadService>::Set(service);
}
inline ArchiveUnloadService* GetArchiveUnloadService()
{
    return ModuleServiceSlot<ArchiveUnloadService>::Get();
}
