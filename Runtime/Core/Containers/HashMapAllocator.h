#pragma once
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The sparse and dense hash maps want the pre-C++11 allocator members on top of the labelled
// allocator.
template <class T, MemLabel Label> class HashMapAllocator : public LabelledStlAllocator<T, Label>
{
public:
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    template <class U> struct rebind
    {
        using other = HashMapAllocator<U, Label>;
    };

    HashMapAllocator() noexcept = default;
    template <class U> HashMapAllocator(const HashMapAllocator<U, Label>&) noexcept {}
};
