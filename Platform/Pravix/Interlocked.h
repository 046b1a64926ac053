#pragma once
#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.Threading.Interlocked for references: stores value at location when it holds comparand, as
// one atomic step, and returns what the location held before. Objects never move, so comparing the
// pointers is comparing the references. The compiler's atomic operations, as std::atomic_ref's, without
// <atomic> in every script that includes this.
template <class T> T* CompareExchange(Ref<T>& location, T* value, T* comparand)
{
    static_assert(sizeof(Ref<T>) == sizeof(T*));
    __atomic_compare_exchange_n(reinterpret_cast<T**>(&location), &comparand, value, false, __ATOMIC_ACQ_REL,
                                __ATOMIC_ACQUIRE);
    return comparand;
}

// The field's current value, read so that what another thread published there by CompareExchange is
// seen whole.
template <class T> T* AtomicRead(Ref<T>& location)
{
    static_assert(sizeof(Ref<T>) == sizeof(T*));
    return __atomic_load_n(reinterpret_cast<T**>(&location), __ATOMIC_ACQUIRE);
}

// The same on a reference field that native code reaches by address (object + field offset).
inline Object* CompareExchangeReference(Object** location, Object* value, Object* comparand)
{
    __atomic_compare_exchange_n(location, &comparand, value, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
    return comparand;
}
} // namespace pravix
