#include "SceneBenchEngine.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Scenes/ScenesModule.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Transfer/TransferObjectService.h"
#include "Runtime/Transform/TransformModule.h"

void StartSceneBenchEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitCleanupRegistry::Global().ExecuteInitializations();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    StartModules({&kBaseClassesModule, &kGameCodeModule, &kScenesModule, &kSerializeModule, &kSettingsModule,
                  &kTransformModule});
    StartRegisteredClasses();
    SetTransferObjectService(&GetObjectModelTransferService());
}
