#pragma once
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// Runs the object's parameterless constructor; an exception it throws is logged and swallowed.
void ConstructManagedObject(ManagedSerializationBridge& bridge, ScriptingObjectPtr object);
