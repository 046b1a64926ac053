#pragma once

#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace servicesbench
{
// The managed engine world, started on first use and kept for the run; the store's save logs a line
// that would otherwise be printed at every iteration.
inline ManagedEngineWorld& StartWorld()
{
    static ManagedEngineWorld* const world = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        pravix::InitializeRuntime();
        NewManagedEngineEnvironment()->SetUp();
        SetConsoleOutputHook([](int, const char*, va_list) { return 0; });
        return new ManagedEngineWorld();
    }();
    return *world;
}
} // namespace servicesbench
