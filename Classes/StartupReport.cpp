#include "Classes/StartupReport.h"

#include <string>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

void ReportRuntimeCoreStartup()
{
    AllocatorRegistry& registry = AllocatorRegistryInstance();
    std::string allocators;
    for (int i = 0; i < registry.GetAllocatorCount(); i++)
    {
        if (!allocators.empty())
            allocators += ", ";
        allocators += registry.GetRegisteredAllocator(i)->GetName();
    }
    std::string text = "Runtime core initialised: main thread recorded";
    text += registry.IsDebugAllocatorMode() ? "; memory manager in debug-allocator mode: " : "; memory manager: ";
    text += allocators;
    LogString(text.c_str());
}

void ReportStartupStoppedAfterRuntimeCore()
{
    LogString("Start-up stops after the runtime core: scene loading and the player loop are not built yet.");
}
