#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// What the engine API's attribute helper says about a script class. Each call runs managed code on
// the calling thread; an exception is logged and gives the empty answer.

// The class (the class itself or a base) that allows one instance per game object, or null.
ManagedClassHandle GetParentTypeDisallowingMultipleInclusion(ManagedClassHandle klass);
// The array of System.Type the class requires on its game object, or null.
ManagedObjectPtr GetRequiredComponents(ManagedClassHandle klass);
int32_t GetDefaultExecutionOrderFor(ManagedClassHandle klass);
