// Reads mutated bundle tables of contents (the binary form of a downloaded bundle's AssetBundle
// object, in both byte orders) and asks each listed asset for its preload run, whose bounds come
// from the same data. The read must refuse or take each input without touching memory outside what
// it allocated.
#include <cstddef>
#include <cstdint>

#include "Runtime/AssetBundles/AssetBundle.h"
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
    AssetBundle::RegisterObjectClass();
    GetTypeRegistry().InitializeAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(size, true);
    for (size_t i = 0; i < size; i++)
        bytes[i] = data[i];
    for (bool swapped : {false, true})
    {
        auto* bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        fuzzobjectread::ReadObject(*bundle, bytes, swapped);
        dynamic_array<int32_t> preload(kMemTempAlloc);
        for (const auto& entry : bundle->m_Container)
            bundle->AppendPreloadData(entry.second.asset.GetInstanceID(), preload);
        Object::DestroyAndFree(bundle);
    }
    return 0;
}
