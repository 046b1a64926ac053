#include "Runtime/Player/EngineInitRuntime.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Player/CommandLine.h"

namespace engineinitruntimedetail
{
bool s_RuntimeCoreInitialized = false;

void InitRuntimeCore()
{
    SetCurrentThreadAsMain();
    s_RuntimeCoreInitialized = true;
    InitializeMemory();
}
}

void EngineInitRuntime(int argc, char** argv)
{
    if (engineinitruntimedetail::s_RuntimeCoreInitialized)
        return;
    ParseCommandLine(argc, argv);
    engineinitruntimedetail::InitRuntimeCore();
}

bool IsRuntimeCoreInitialized()
{
    return engineinitruntimedetail::s_RuntimeCoreInitialized;
}
