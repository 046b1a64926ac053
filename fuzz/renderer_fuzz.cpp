// Reads mutated renderers in both byte orders through their stored form, then writes each again: the
// mesh and sprite renderers, whose material lists, lightmap and probe fields and sorting values come
// from the data, and the lightmap settings whose lightmaps they index. Each read must refuse or take
// its input without touching memory outside what it allocated. Input: one byte choosing the class, then
// the object's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzStoredObjectClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartLinkedModules();
    GetTypeRegistry().InitializeAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzstoredobjects::ReadChosenClass<MeshRenderer, SpriteRenderer, LightmapSettings>(data, size);
}
