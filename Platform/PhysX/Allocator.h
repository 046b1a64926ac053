#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "Platform/PhysX/Foundation.h"

namespace physx
{
// Standard-library allocator over the foundation's callback, so that containers of the layer allocate
// where its objects do. Running out of memory is fatal for a container, as it is for std::allocator.
template <class T> struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}

    T* allocate(std::size_t n)
    {
        void* memory = Foundation::Get()->Allocate(n * sizeof(T), "container", __FILE__, __LINE__);
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, std::size_t) { Foundation::Get()->Deallocate(pointer); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

template <class T> using Vector = std::vector<T, Allocator<T>>;

// Objects of the layer: constructed in memory from the callback; null when it has none.
template <class T, class... Args> T* New(const char* typeName, Args&&... arguments)
{
    static_assert(alignof(T) <= 16, "the allocator callback aligns to 16 bytes");
    void* memory = Foundation::Get()->Allocate(sizeof(T), typeName, __FILE__, __LINE__);
    return memory ? new (memory) T(std::forward<Args>(arguments)...) : nullptr;
}

template <class T> void Delete(T* object)
{
    if (!object)
        return;
    object->~T();
    Foundation::Get()->Deallocate(object);
}
} // namespace physx
