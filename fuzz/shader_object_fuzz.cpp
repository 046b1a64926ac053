// Reads mutated shader objects in both byte orders through their stored form: the parsed form with its
// properties, sub-shaders, passes, states, tags and program lists, whose counts and names come from the
// data, and the stored program code. Each shader is woken, which builds its passes from the parsed
// form, and written again. Each read must refuse or take its input without touching memory outside
// what it allocated. Input: the shader's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Shaders/Shader.h"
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
        Object* shader = Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        fuzzobjectread::ReadObject(*shader, bytes, swapped);
        shader->AwakeAfterLoad(kDidLoadFromCode);
        fuzzobjectread::WriteObject(*shader);
        Object::DestroyAndFree(shader);
    }
    return 0;
}
