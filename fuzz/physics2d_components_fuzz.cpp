// Reads mutated 2D physics objects in both byte orders through their stored form, then writes each
// again: the 2D settings, whose layer matrix's count comes from the data, a box collider and a rigid
// body. Each read must refuse or take its input without touching memory outside what it allocated.
// Input: one byte choosing the class, then the object's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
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
    return fuzzstoredobjects::ReadChosenClass<Physics2DSettings, BoxCollider2D, Rigidbody2D>(data, size);
}
