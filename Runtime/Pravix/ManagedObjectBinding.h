#pragma once
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class Object;

// The native object behind a managed engine object, stored in its first field (byte 16).
// Reading from null gives null.
Object* ManagedObjectGetNative(ManagedObjectPtr managed);
void ManagedObjectSetNative(ManagedObjectPtr managed, Object* native);
// A binding's receiver (the address of the managed reference it was given) as its native object. A null
// reference and an object whose native side is gone (never bound, or destroyed) both raise
// System.NullReferenceException with an empty message.
template <class T = Object> T* NativeObjectOrThrow(ManagedObjectPtr* reference)
{
    Object* native = ManagedObjectGetNative(*reference);
    if (native == nullptr)
        RaiseManagedNullReferenceNoMessage();
    return static_cast<T*>(native);
}
// An argument's native object: null for a null reference, an object whose native side is gone, or one
// of another class.
template <class T> T* NativeOrNull(ManagedObjectPtr managed)
{
    return dynamic_cast<T*>(ManagedObjectGetNative(managed));
}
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
