#include "tools/Content/ContentEngine.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectModelClasses.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Transfer/TransferObjectService.h"
#include "Runtime/Settings/SettingsClasses.h"

namespace contentengine
{
// The object model's conversions, for builds in which nothing else registers them.
class ObjectService : public TransferObjectService
{
public:
    int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID) override { return ::InstanceIDFromLocalFileID(fileID, pathID); }
    void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        ::LocalFileIDFromInstanceID(instanceID, fileID, pathID);
    }
    Object* Dereference(int32_t instanceID) override { return DereferencePPtr(instanceID); }
    int32_t GetInstanceID(const Object* object) override { return object != nullptr ? object->GetInstanceID() : 0; }
    const void* FindTypeByClassID(int32_t classID) override { return ::FindTypeByClassID(classID); }
};
}

void StartContentEngine()
{
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    RegisterObjectModelClasses();
    RegisterSettingsClasses();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    InitPersistentManager();
    static contentengine::ObjectService s_Service;
    if (GetTransferObjectService() == nullptr)
        SetTransferObjectService(&s_Service);
}
