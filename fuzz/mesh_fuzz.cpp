// Reads mutated mesh objects in both byte orders: the plain stored form with its sub-meshes, blend
// shapes, skin and vertex data, and the compressed form whose bit vectors are decoded into the mesh.
// Counts, bit sizes and indices come from the data: each read must refuse or take its input without
// touching memory outside what it allocated. Input: the mesh's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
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
        Object* mesh = Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        fuzzobjectread::ReadObject(*mesh, bytes, swapped);
        Object::DestroyAndFree(mesh);
    }
    return 0;
}
