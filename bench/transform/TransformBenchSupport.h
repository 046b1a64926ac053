#pragma once

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

// The object model with the transform module, started once for all of the binary's benchmarks.
inline void StartObjectModelOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
}
