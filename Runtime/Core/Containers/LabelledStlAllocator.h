#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryManager.h"

// Standard-library allocator adapter that counts every buffer under one memory label. Containers
// write into what allocate returns, so memory that cannot be had ends the process after the
// out-of-memory report instead of yielding null.
template <class T, MemLabel Label> class LabelledStlAllocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using is_always_equal = std::true_type;

    template <class U> struct rebind
    {
        using other = LabelledStlAllocator<U, Label>;
    };

    LabelledStlAllocator() noexcept = default;
    template <class U> LabelledStlAllocator(const LabelledStlAllocator<U, Label>&) noexcept {}

    T* allocate(size_t n)
    {
        return static_cast<T*>(AllocateWithLabelOrExit(n * sizeof(T), 16, Label, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) noexcept { FreeWithLabel(p, Label); }
    size_t max_size() const noexcept { return 0x7fffffff / sizeof(T); }

    template <class U> bool operator==(const LabelledStlAllocator<U, Label>&) const noexcept { return true; }
};
