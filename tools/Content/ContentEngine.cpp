#include "tools/Content/ContentEngine.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Scripting/ScriptingModule.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Serialize/Transfer/TransferObjectService.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Time/TimeModule.h"
#include "Runtime/Transform/TransformModule.h"

void StartContentEngine()
{
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    RegisterBaseClassesModule();
    RegisterTransformModule();
    RegisterGameCodeModule();
    RegisterSerializeModule();
    RegisterScriptingModule();
    RegisterTimeModule();
    RegisterInputModule();
    RegisterSettingsModule();
    StartRegisteredClasses();
    InitPersistentManager();
    if (GetTransferObjectService() == nullptr)
        SetTransferObjectService(&GetObjectModelTransferService());
}
