#include <new>

#include "Platform/Enlighten/GeoErrorLog.h"
#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GILoopSteps.h"
#include "Runtime/GI/GIVisualiser.h"

namespace
{
Geo::AnsiAllocator* s_KitAllocator = nullptr;
EnlightenRuntimeManager* s_RuntimeManager = nullptr;
GIVisualiser* s_Visualiser = nullptr;

template <class T, class... Arguments> T* NewUnderGILabel(Arguments&&... arguments)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemGI, sizeof(T), 16);
    return new (memory) T(static_cast<Arguments&&>(arguments)...);
}

template <class T> void DeleteUnderGILabel(T* object)
{
    object->~T();
    TESSALY_FREE(kMemGI, object);
}

void ReportKitError(const char* message)
{
    ErrorString(message);
}

void StartupGIModule()
{
    s_KitAllocator = NewUnderGILabel<Geo::AnsiAllocator>();
    Geo::SetMemoryAllocator(s_KitAllocator);
    Geo::SetErrorLogHandler(&ReportKitError);
    s_RuntimeManager = NewUnderGILabel<EnlightenRuntimeManager>(SystemProcessorCount());
    s_Visualiser = NewUnderGILabel<GIVisualiser>();
    SetGlobalIlluminationInterface(s_RuntimeManager);
}

// The manager goes before the allocator: it releases the kit's objects through it.
void ShutdownGIModule()
{
    SetGlobalIlluminationInterface(nullptr);
    if (s_Visualiser != nullptr)
    {
        DeleteUnderGILabel(s_Visualiser);
        s_Visualiser = nullptr;
    }
    if (s_RuntimeManager != nullptr)
    {
        DeleteUnderGILabel(s_RuntimeManager);
        s_RuntimeManager = nullptr;
    }
    Geo::SetErrorLogHandler(nullptr);
    Geo::SetMemoryAllocator(nullptr);
    if (s_KitAllocator != nullptr)
    {
        DeleteUnderGILabel(s_KitAllocator);
        s_KitAllocator = nullptr;
    }
}
} // namespace

void RealtimeGIUpdateStep()
{
    if (s_RuntimeManager != nullptr)
        s_RuntimeManager->Update();
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager()
{
    return s_RuntimeManager;
}

GIVisualiser* GetGIVisualiser()
{
    return s_Visualiser;
}

TESSALY_MODULE_REGISTRATION(tessaly_gi, &StartupGIModule, &ShutdownGIModule);
