#include "Runtime/Scripting/ScriptingModule.h"

#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"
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
    // The engine core's table; its entries are found again whenever the images change.
    RegisterManagedTypeTableCallbacks(&RebuildEngineManagedTypeTable, nullptr);
    InstallScriptingBridges();
    InstallPravixSerializationBridge();
}
