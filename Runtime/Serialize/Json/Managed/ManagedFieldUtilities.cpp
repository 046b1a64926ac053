#include "Runtime/Serialize/Json/Managed/ManagedFieldUtilities.h"

void ConstructManagedObject(ManagedSerializationBridge& bridge, ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingObjectPtr exception = bridge.RunConstructor(object);
    if (exception != nullptr)
        bridge.LogManagedException(exception);
}
