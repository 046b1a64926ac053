#include "Runtime/Bindings/AsyncOperationBindings.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace asyncoperationbindingdetail
{
AsyncOperation* OperationOf(pravix::Object* self)
{
    void* operation = self != nullptr ? ManagedObjectGetNativePointer(self) : nullptr;
    if (operation == nullptr)
        RaiseManagedNullReferenceException("GetRef");
    return static_cast<AsyncOperation*>(operation);
}
} // namespace asyncoperationbindingdetail

using asyncoperationbindingdetail::OperationOf;

void AsyncOperationInternalDestroy(pravix::Object* self)
{
    if (self == nullptr)
        return;
    auto* operation = static_cast<AsyncOperation*>(ManagedObjectGetNativePointer(self));
    if (operation == nullptr)
        return;
    // Cleared first, so a second call (or the finalizer after an explicit one) releases nothing more.
    ManagedObjectSetNativePointer(self, nullptr);
    operation->Release();
}

bool AsyncOperationGetIsDone(pravix::Object* self)
{
    return OperationOf(self)->IsDone();
}

float AsyncOperationGetProgress(pravix::Object* self)
{
    return OperationOf(self)->GetProgress();
}

int32_t AsyncOperationGetPriority(pravix::Object* self)
{
    return OperationOf(self)->GetPriority();
}

void AsyncOperationSetPriority(pravix::Object* self, int32_t priority)
{
    if (priority < 0)
    {
        ErrorString("Priority can't be set to negative value");
        priority = 0;
    }
    OperationOf(self)->SetPriority(priority);
}

bool AsyncOperationGetAllowSceneActivation(pravix::Object* self)
{
    return OperationOf(self)->GetAllowSceneActivation();
}

void AsyncOperationSetAllowSceneActivation(pravix::Object* self, bool allow)
{
    OperationOf(self)->SetAllowSceneActivation(allow);
}

pravix::Object* NewManagedAsyncOperation(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    ManagedClassHandle klass = GetEngineManagedTypeTable().asyncOperation;
    ManagedObjectPtr managed = klass != nullptr ? ManagedObjectNew(klass) : nullptr;
    if (managed == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    ManagedObjectSetNativePointer(managed, operation);
    return managed;
}
