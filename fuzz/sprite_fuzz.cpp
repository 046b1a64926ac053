// Reads mutated sprite objects in both byte orders through their stored form and writes them again. The
// vertex and index counts and the indices come from the data: each read must refuse or take its input
// without touching memory outside what it allocated, and keep no triangle naming a missing vertex.
// Input: the object's stored bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Sprite.h"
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
        Object* object = Object::Produce(Sprite::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        Sprite& sprite = *static_cast<Sprite*>(object);
        fuzzobjectread::ReadObject(sprite, bytes, swapped);
        const SharedSpriteRenderData& shared = sprite.GetRenderData().GetSharedData();
        for (uint16_t index : shared.indices)
            if (index >= shared.vertices.size())
                std::abort();
        sprite.GetBounds(Vector2f(0, 0), true, true);
        dynamic_array<uint8_t> written(kMemTempAlloc);
        MemoryCacheWriter writer(written);
        WriteTransfer transfer(0);
        transfer.InitWrite(writer);
        sprite.TransferWrite(transfer);
        transfer.CompleteWriting();
        sprite.CleanupBeforeDestroy();
        Object::DestroyAndFree(object);
    }
    return 0;
}
