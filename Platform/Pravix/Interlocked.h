#pragma once
#include <atomic>

#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.Threading.Interlocked for references: stores value at location when it holds comparand, as
// one atomic step, and returns what the location held before. Objects never move, so comparing the
// pointers is comparing the references.
template <class T> T* CompareExchange(Ref<T>& location, T* value, T* comparand)
{
    static_assert(sizeof(Ref<T>) == sizeof(T*));
    std::atomic_ref<T*> slot(*reinterpret_cast<T**>(&location));
    slot.compare_exchange_strong(comparand, value, std::memory_order_acq_rel, std::memory_order_acquire);
    return comparand;
}

// The field's current value, read so that what another thread published there by CompareExchange is
// seen whole.
template <class T> T* AtomicRead(Ref<T>& location)
{
    static_assert(sizeof(Ref<T>) == sizeof(T*));
    return std::atomic_ref<T*>(*reinterpret_cast<T**>(&location)).load(std::memory_order_acquire);
}

// The same on a reference field that native code reaches by address (object + field offset).
inline Object* CompareExchangeReference(Object** location, Object* value, Object* comparand)
{
    std::atomic_ref<Object*> slot(*location);
    slot.compare_exchange_strong(comparand, value, std::memory_order_acq_rel, std::memory_order_acquire);
    return comparand;
}
} // namespace pravix
