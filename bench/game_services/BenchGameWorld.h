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
inline void StartWorld()
{
    static const bool started = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        pravix::InitializeRuntime();
        NewManagedEngineEnvironment()->SetUp();
        SetConsoleOutputHook([](int, const char*, va_list) { return 0; });
        new ManagedEngineWorld();
        return true;
    }();
    (void)started;
}
} // namespace servicesbench
