#include "Runtime/Pravix/ManagedObjectBinding.h"

#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace managedbindingdetail
{
constexpr ptrdiff_t kNativePointerOffset = 16;

void** NativeSlot(ManagedObjectPtr managed)
{
    return reinterpret_cast<void**>(reinterpret_cast<char*>(managed) + kNativePointerOffset);
}

class PravixManagedObjectService : public ManagedObjectService
{
public:
    uint64_t NewPinnedHandle(void* managedObject) override
    {
        return ManagedGCHandleNew(static_cast<ManagedObjectPtr>(managedObject));
    }
    void FreeHandle(uint64_t handle) override { ManagedGCHandleFree(handle); }
    void ClearCachedNativePointer(void* managedObject) override
    {
        ManagedObjectSetNative(static_cast<ManagedObjectPtr>(managedObject), nullptr);
    }
};
} // namespace managedbindingdetail

Object* ManagedObjectGetNative(ManagedObjectPtr managed)
{
    return static_cast<Object*>(ManagedObjectGetNativePointer(managed));
}

void ManagedObjectSetNative(ManagedObjectPtr managed, Object* native)
{
    ManagedObjectSetNativePointer(managed, native);
}

void* ManagedObjectGetNativePointer(ManagedObjectPtr managed)
{
    return managed == nullptr ? nullptr : *managedbindingdetail::NativeSlot(managed);
}

void ManagedObjectSetNativePointer(ManagedObjectPtr managed, void* native)
{
    *managedbindingdetail::NativeSlot(managed) = native;
}

ManagedObjectPtr BindManagedObject(ManagedObjectPtr managed, Object* native)
{
    ObjectRegistryLock lock;
    if (void* existing = native->GetManagedObject())
        return static_cast<ManagedObjectPtr>(existing);
    ManagedObjectSetNative(managed, native);
    native->SetManagedObject(managed);
    return managed;
}

ManagedObjectPtr ManagedObjectNewBound(ManagedClassHandle klass, Object* native)
{
    return BindManagedObject(ManagedObjectNew(klass), native);
}

ManagedObjectPtr ManagedObjectNewBoundConstructed(ManagedClassHandle klass, Object* native, ManagedObjectPtr* exception)
{
    ManagedObjectPtr created = ManagedObjectNew(klass);
    ManagedObjectPtr managed = BindManagedObject(created, native);
    // A counterpart that was bound before has had its constructor already.
    *exception = nullptr;
    if (managed == created)
        ManagedObjectRunConstructorCatching(managed, exception);
    return managed;
}

ManagedObjectPtr ManagedObjectNewIfClass(ManagedClassHandle klass)
{
    return klass == nullptr ? nullptr : ManagedObjectNew(klass);
}

void InstallManagedObjectService()
{
    static managedbindingdetail::PravixManagedObjectService service;
    SetManagedObjectService(&service);
}
