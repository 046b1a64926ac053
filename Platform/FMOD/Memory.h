#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "Platform/FMOD/Types.h"

// Every allocation of the engine goes through here, so that the callbacks given to Memory_Initialize
// see each one with its memory type. Thread-safe once set up; set up before any system exists.
namespace FMOD
{
Result Memory_Initialize(void* poolmem, int poollen, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, MemoryType memtypeflags);

void* Allocate(size_t size, MemoryType type);
// Grows or shrinks a block of oldSize bytes; without a reallocation callback, a new block and a copy.
void* Reallocate(void* ptr, size_t oldSize, size_t size, MemoryType type);
void Free(void* ptr, MemoryType type);

template <class T, class... Args> T* New(Args&&... args)
{
    void* memory = Allocate(sizeof(T), kMemoryNormal);
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

template <class T> void Delete(T* object)
{
    if (!object)
        return;
    object->~T();
    Free(object, kMemoryNormal);
}

template <class T> struct EngineAllocator
{
    using value_type = T;
    EngineAllocator() = default;
    template <class U> EngineAllocator(const EngineAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (void* memory = Allocate(n * sizeof(T), kMemoryNormal))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { Free(p, kMemoryNormal); }
    bool operator==(const EngineAllocator&) const { return true; }
};

template <class T> using Vec = std::vector<T, EngineAllocator<T>>;

// Floats of one memory type, grown through the reallocation callback.
class FloatBuffer
{
public:
    explicit FloatBuffer(MemoryType type) : m_Type(type) {}
    ~FloatBuffer() { Free(m_Data, m_Type); }
    FloatBuffer(const FloatBuffer&) = delete;
    FloatBuffer& operator=(const FloatBuffer&) = delete;

    bool Resize(size_t count);
    float* Data() { return m_Data; }
    const float* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    MemoryType m_Type;
    float* m_Data = nullptr;
    size_t m_Size = 0;
};
} // namespace FMOD
