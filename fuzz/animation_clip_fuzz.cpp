// Reads mutated animation clip objects in both byte orders: the curve families, the compressed
// rotation curves that are expanded on the way, the bindings, the events and the clip constant that
// is built in place in the clip's own blocks and then checked. Counts, bit sizes and the constant's
// key stream come from the data: each read must refuse or take its input without touching memory
// outside what it allocated. Input: the clip's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"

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
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    for (bool swapped : {false, true})
    {
        Object* clip = Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemAnimation, kCreateObjectDefault);
        fuzzobjectread::ReadObject(*clip, bytes, swapped);
        Object::DestroyAndFree(clip);
    }
    return 0;
}
