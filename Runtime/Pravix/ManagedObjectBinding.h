#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

class Object;

// The native object behind a managed engine object, stored in its first field (byte 16).
// Reading from null gives null.
Object* ManagedObjectGetNative(ManagedObjectPtr managed);
void ManagedObjectSetNative(ManagedObjectPtr managed, Object* native);
// The same field for managed objects whose native side is not an engine object (a coroutine's record).
void* ManagedObjectGetNativePointer(ManagedObjectPtr managed);
void ManagedObjectSetNativePointer(ManagedObjectPtr managed, void* native);

// Under the object registry lock: the managed object already bound to the native one, or else the
// given one, which is then bound (native pointer stored, the native object keeping a pinned handle).
ManagedObjectPtr BindManagedObject(ManagedObjectPtr managed, Object* native);
// New and bound; no constructor runs.
ManagedObjectPtr ManagedObjectNewBound(ManagedClassHandle klass, Object* native);
// New, bound, then the parameterless constructor, which can reach its native object already.
ManagedObjectPtr ManagedObjectNewBoundConstructed(ManagedClassHandle klass, Object* native,
                                                  ManagedObjectPtr* exception);
ManagedObjectPtr ManagedObjectNewIfClass(ManagedClassHandle klass);
inline ManagedObjectPtr ManagedNullObject()
{
    return nullptr;
}

// Lets the object model keep pinned handles to managed counterparts; registered at runtime start-up.
void InstallManagedObjectService();
