#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class Object;
struct ClassTypeRecord;

// Native engine objects as managed code sees them: at most one managed counterpart per object, made on
// first demand from the scripting manager's class tables and cut loose when the object is destroyed.

// Null for null, for a script component (whose instance comes from its script) and for classes
// without a managed class in their ancestry. Any thread; binding takes the object registry lock.
ManagedObjectPtr GetOrCreateManagedWrapper(Object* object);
// 0 for null and for a wrapper whose native object is gone.
int32_t ManagedObjectInstanceID(ManagedObjectPtr managed);
// The wrapper of the object an instance ID names. Under the threaded-read transfer flag nothing is
// loaded: only objects in memory or being loaded are found.
ManagedObjectPtr InstanceIDToManagedObject(int32_t instanceID, uint32_t transferFlags);

// The engine class a managed class stands for: the class or its nearest managed ancestor whose name is
// an engine class of the same script-ness ("ScriptableObject" names PravixBehaviour). Null at the root.
const ClassTypeRecord* GetEngineTypeForManagedClass(ManagedClassHandle klass);
// The engine type's own managed class, without falling back to its bases; null when none.
ManagedClassHandle GetManagedClassForEngineType(const ClassTypeRecord* type);
