#include "Runtime/GameCode/ScriptComponentBridge.h"

std::string ManagedClassFullName(ScriptComponentBridge& bridge, void* managedClass)
{
    const std::string nameSpace = bridge.ManagedClassGetNamespace(managedClass);
    const std::string name = bridge.ManagedClassGetName(managedClass);
    return nameSpace.empty() ? name : nameSpace + "." + name;
}
