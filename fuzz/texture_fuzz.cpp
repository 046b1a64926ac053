// Reads mutated texture objects in both byte orders through their stored form, then rebuilds their mip
// maps and copies their first level out, which walk the pixels by the stored sizes. Sizes, formats,
// level and byte counts come from the data: each read must refuse or take its input without touching
// memory outside what it allocated. Input: one byte choosing the reader, then the object's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture3D.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"

namespace
{
template <class T> void ReadTexture(dynamic_array<uint8_t>& bytes, bool swapped)
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    T& texture = *static_cast<T*>(object);
    fuzzobjectread::ReadObject(texture, bytes, swapped);
    texture.RebuildMipMap();
    uint8_t pixels[4 * 4 * 4];
    ImageView destination;
    destination.Init(kTexFormatRGBA32, 4, 4, 16, pixels);
    texture.ExtractImage(destination, kBlitFilterBilinear, false, 0);
    texture.CleanupBeforeDestroy();
    Object::DestroyAndFree(object);
}

using Reader = void (*)(dynamic_array<uint8_t>& bytes, bool swapped);
constexpr Reader kReaders[] = {
    &ReadTexture<Texture2DArray>, &ReadTexture<Texture3D>,    &ReadTexture<Texture2D>,
    &ReadTexture<Cubemap>,        &ReadTexture<CubemapArray>,
};
} // namespace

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
    if (size == 0)
        return 0;
    const Reader reader = kReaders[data[0] % (sizeof(kReaders) / sizeof(kReaders[0]))];
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    for (bool swapped : {false, true})
        reader(bytes, swapped);
    return 0;
}
