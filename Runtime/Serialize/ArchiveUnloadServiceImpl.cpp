#include "Runtime/Serialize/ArchiveUnloadServiceImpl.h"

#include "Runtime/Archive/ArchiveUnloadService.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
class PersistentArchiveUnload : public ArchiveUnloadService
{
public:
    Object* DereferenceObject(int32_t instanceID) override { return PPtr<Object>(instanceID).Dereference(); }

    void DestroyObjectsOfFile(const char* filePath) override
    {
        if (PersistentManager* manager = PersistentManagerInstance())
            manager->DestroyLoadedObjectsAtPath(filePath);
    }

    // The destroyed-object list goes with the stream: the file is removed right after, and a later
    // load of the same path must see every object again.
    void UnloadStream(const char* filePath) override
    {
        if (PersistentManager* manager = PersistentManagerInstance())
            manager->UnloadStream(filePath, true);
    }

    void DestroyObjectByInstanceID(int32_t instanceID) override { ::DestroyObjectByInstanceID(instanceID); }

    void RemoveFile(const char* filePath) override
    {
        PersistentManager* manager = PersistentManagerInstance();
        if (manager == nullptr)
            return;
        manager->Lock();
        manager->UnloadStream(filePath, true);
        manager->RemoveMappingsOfFile(filePath);
        manager->Unlock();
    }
};

PersistentArchiveUnload s_ArchiveUnload;
} // namespace

void RegisterArchiveUnloadService()
{
    SetArchiveUnloadService(&s_ArchiveUnload);
}
