#include "Runtime/GameCode/ScriptComponentBridge.h"

namespace
{
ScriptComponentBridge* g_ScriptComponentBridge = nullptr;
}

void SetScriptComponentBridge(ScriptComponentBridge* bridge)
{
    g_ScriptComponentBridge = bridge;
}

ScriptComponentBridge* GetScriptComponentBridge()
{
    return g_ScriptComponentBridge;
}

std::string ManagedClassFullName(ScriptComponentBridge& bridge, void* managedClass)
{
    const std::string nameSpace = bridge.ManagedClassGetNamespace(managedClass);
    const std::string name = bridge.ManagedClassGetName(managedClass);
    return nameSpace.empty() ? name : nameSpace + "." + name;
}
