#include "Runtime/Bindings/ObjectBindings.h"

#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedExceptions.h"

void ObjectEnsureRunningOnMainThread()
{
    if (!CurrentThreadIsMainThread())
        RaiseTessalyException("EnsureRunningOnMainThread can only be called from the main thread");
}
