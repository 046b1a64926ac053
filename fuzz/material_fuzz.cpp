// Reads mutated material objects in both byte orders: names, tag pairs and the three maps of saved
// properties, whose counts come from the data, then wakes each material and writes it again. Each read
// must refuse or take its input without touching memory outside what it allocated. Input: the material's
// stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/WriteTransfer.h"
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
        auto* material = static_cast<Material*>(
            Object::Produce(Material::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        fuzzobjectread::ReadObject(*material, bytes, swapped);
        material->AwakeAfterLoad(kDidLoadFromCode);
        dynamic_array<uint8_t> written(kMemTempAlloc);
        MemoryCacheWriter writer(written);
        WriteTransfer transfer(0);
        transfer.InitWrite(writer);
        material->TransferWrite(transfer);
        transfer.CompleteWriting();
        Object::DestroyAndFree(material);
    }
    return 0;
}
