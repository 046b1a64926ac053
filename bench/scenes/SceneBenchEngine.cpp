#include "SceneBenchEngine.h"
#include "Runtime/Core/Modules/LinkedModules.h"

#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Transfer/TransferObjectService.h"

void StartSceneBenchEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitCleanupRegistry::Global().ExecuteInitializations();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    StartLinkedModules();
    StartRegisteredClasses();
    SetTransferObjectService(&GetObjectModelTransferService());
}
