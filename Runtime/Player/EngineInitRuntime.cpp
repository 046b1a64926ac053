#include "Runtime/Player/EngineInitRuntime.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/IOSPlatformServices.h"

namespace engineinitruntimedetail
{
bool s_RuntimeCoreInitialized = false;

void InitRuntimeCore()
{
    SetCurrentThreadAsMain();
    s_RuntimeCoreInitialized = true;
    InitializeMemory();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    InitCleanupRegistry::Global().ExecuteInitializations();
}
} // namespace engineinitruntimedetail

void EngineInitRuntime(int argc, char** argv)
{
    if (engineinitruntimedetail::s_RuntimeCoreInitialized)
        return;
    ParseCommandLine(argc, argv);
    ParseGfxThreadingOptions();
    RegisterIOSPlatformServices();
    engineinitruntimedetail::InitRuntimeCore();
}

void CleanupRuntimeCore()
{
    if (!engineinitruntimedetail::s_RuntimeCoreInitialized)
        return;
    engineinitruntimedetail::s_RuntimeCoreInitialized = false;
    InitCleanupRegistry::Global().ExecuteCleanup();
    DestroyFileSystemRoot();
    AllocatorRegistryInstance().FrameMaintenance(true);
    CleanupMemory();
}
