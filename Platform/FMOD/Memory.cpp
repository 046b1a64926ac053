#include "Platform/FMOD/Memory.h"

#include "Platform/FMOD/System.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace FMOD
{
namespace
{
struct MemoryCallbacks
{
    MemoryAllocCallback alloc = nullptr;
    MemoryReallocCallback realloc = nullptr;
    MemoryFreeCallback free = nullptr;
    uint32_t types = 0;
};

MemoryCallbacks s_Callbacks;
const char kSource[] = "fmod";

bool Routed(MemoryType type)
{
    // kMemoryNormal is bit-less: it goes through the callbacks whenever any type does.
    return s_Callbacks.alloc && (type == kMemoryNormal ? s_Callbacks.types != 0 : (s_Callbacks.types & type) != 0);
}
} // namespace

Result Memory_Initialize(void* poolmem, int poollen, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, MemoryType memtypeflags)
{
    if (g_LiveSystems.load() != 0)
        return kErrInitialized;
    // A fixed pool is not offered: the engine allocates only through callbacks or the C heap.
    if (poolmem || poollen)
        return kErrUnsupported;
    if ((alloc != nullptr) != (free != nullptr) || (realloc && !alloc))
        return kErrInvalidParam;
    s_Callbacks = MemoryCallbacks{alloc, realloc, free, alloc ? static_cast<uint32_t>(memtypeflags) : 0};
    return kOk;
}

void* Allocate(size_t size, MemoryType type)
{
    if (size == 0)
        size = 1;
    if (Routed(type))
        return size > 0xffffffffu ? nullptr : s_Callbacks.alloc(static_cast<unsigned>(size), type, kSource);
    return std::malloc(size);
}

void* Reallocate(void* ptr, size_t oldSize, size_t size, MemoryType type)
{
    if (!ptr)
        return Allocate(size, type);
    if (!Routed(type))
        return std::realloc(ptr, size);
    if (size > 0xffffffffu)
        return nullptr;
    if (s_Callbacks.realloc)
        return s_Callbacks.realloc(ptr, static_cast<unsigned>(size), type, kSource);
    void* grown = Allocate(size, type);
    if (grown)
    {
        std::memcpy(grown, ptr, oldSize < size ? oldSize : size);
        Free(ptr, type);
    }
    return grown;
}

void Free(void* ptr, MemoryType type)
{
    if (!ptr)
        return;
    if (Routed(type))
        s_Callbacks.free(ptr, type, kSource);
    else
        std::free(ptr);
}

bool FloatBuffer::Resize(size_t count)
{
    if (count == m_Size)
        return true;
    if (count > (size_t(1) << 32) / sizeof(float))
        return false;
    void* grown = Reallocate(m_Data, m_Size * sizeof(float), count * sizeof(float), m_Type);
    if (!grown)
        return false;
    m_Data = static_cast<float*>(grown);
    m_Size = count;
    return true;
}
} // namespace FMOD
