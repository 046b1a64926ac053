#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

class AsyncOperation;

// The native side of TessalyEngine.AsyncOperation. A null managed operation or one without a native
// operation raises NullReferenceException "GetRef", except InternalDestroy, which then does nothing.

void AsyncOperationInternalDestroy(pravix::Object* self);
bool AsyncOperationGetIsDone(pravix::Object* self);
float AsyncOperationGetProgress(pravix::Object* self);
int32_t AsyncOperationGetPriority(pravix::Object* self);
// A negative priority is reported and replaced by 0 before the receiver is checked.
void AsyncOperationSetPriority(pravix::Object* self, int32_t priority);
bool AsyncOperationGetAllowSceneActivation(pravix::Object* self);
void AsyncOperationSetAllowSceneActivation(pravix::Object* self, bool allow);

// A new managed AsyncOperation that takes over the caller's reference to the operation; made without a
// managed constructor. Null for a null operation.
pravix::Object* NewManagedAsyncOperation(AsyncOperation* operation);
