#include "tools/SerializedFileFuzzAsset.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transfer/TransferObjectService.h"

namespace serializedfilefuzz
{
ClassTypeRecord FuzzAsset::s_TypeRecord;
void FuzzAsset::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<FuzzAsset>(&Object::s_TypeRecord, kFuzzAssetClassID, "SerializeTestAsset", "", false));
}

void StartObjectModelWithFuzzAsset()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    StartLinkedModules();
    FuzzAsset::RegisterObjectClass();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    SetTransferObjectService(&GetObjectModelTransferService());
    InitPersistentManager();
}
} // namespace serializedfilefuzz
