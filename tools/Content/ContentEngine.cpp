#include "tools/Content/ContentEngine.h"

#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transfer/TransferObjectService.h"

void StartContentEngine()
{
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    StartLinkedModules();
    StartRegisteredClasses();
    InitPersistentManager();
    if (GetTransferObjectService() == nullptr)
        SetTransferObjectService(&GetObjectModelTransferService());
}

bool StartContentScripting(const std::vector<EngineString>& assemblyNames, std::string& error)
{
    if (assemblyNames.empty())
        return true;
    if (PravixManager* running = PravixManagerInstance())
    {
        if (running->GetAssemblyNames() == assemblyNames)
            return true;
        error = "The scripting manager already runs other managed assemblies.";
        return false;
    }
    // The images are linked into the tool: the folders only have to exist.
    const char* arguments[] = {""};
    if (!InitializeScriptingRuntime(&RegisterAllInternalCalls, ".", ".", 1, arguments))
    {
        error = "The managed runtime did not start.";
        return false;
    }
    auto* manager = static_cast<PravixManager*>(
        Object::Produce(PravixManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    manager->SetAssemblyNames(assemblyNames);
    SetGameManagerByIndex(kPravixManager, manager);
    manager->AwakeAfterLoad(kDidLoadFromCode);
    return true;
}
