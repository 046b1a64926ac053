#include "Runtime/Scripting/ScriptingModule.h"

#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingBridges.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/PravixSerializationBridge.h"

void RegisterScriptingModule()
{
    PravixBehaviour::RegisterObjectClass();
    PravixScript::RegisterObjectClass();
    PravixManager::RegisterObjectClass();
    InstallScriptingBridges();
    InstallPravixSerializationBridge();
}

TESSALY_MODULE_REGISTRATION(tessaly_scripting, &RegisterScriptingModule, nullptr);
