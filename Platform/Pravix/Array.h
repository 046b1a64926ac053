#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
[[noreturn]] void ThrowIndexOutOfRange();

// System.Array, one-dimensional: the 32-bit length at byte 24 and the elements from byte 32, packed
// with the element size of the array's class.
class ArrayBase : public Object
{
public:
    explicit ArrayBase(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    // A zero-filled array. A negative length raises OverflowException, a length whose bytes do not fit
    // OutOfMemoryException.
    static ArrayBase* New(Class* elementClass, int64_t length);

    int32_t Length() const { return m_Length; }
    Class* ElementClass() const;
    uint32_t ElementSize() const;
    void* ElementAddress(int32_t index) { return reinterpret_cast<char*>(this) + 32 + static_cast<size_t>(index) * ElementSize(); }
    void CheckIndex(int32_t index) const
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
            ThrowIndexOutOfRange();
    }

    // Reference elements with the covariance check: storing an object the element class does not
    // accept raises ArrayTypeMismatchException.
    void SetReference(int32_t index, Object* value);
    Object* GetReference(int32_t index);

protected:
    // Storage for an array of the element class, checked and zero-filled; the caller constructs the
    // array object in it and then calls Initialize.
    static void* AllocateStorage(Class* elementClass, int64_t length);
    void Initialize(Class* elementClass, int64_t length);

private:
    friend struct ArrayLayout;

    void* m_Bounds;
    int32_t m_Length;
    int32_t m_Reserved;
};

// A typed array: T is a value type or a Ref<> of a reference type.
template <class T>
class Array : public ArrayBase
{
public:
    static Class* StaticClass() { return ClassOf<T>()->ArrayClass(1); }

    explicit Array(NoInitTag tag) : ArrayBase(tag) {}

    // Constructed as an Array<T> (not an ArrayBase cast down), so the object has its own dynamic type.
    static Array* New(int64_t length)
    {
        auto* array = new (AllocateStorage(ClassOf<T>(), length)) Array(kNoInit);
        array->Initialize(ClassOf<T>(), length);
        return array;
    }
    static Array* From(std::initializer_list<T> values)
    {
        Array* array = New(static_cast<int64_t>(values.size()));
        int32_t i = 0;
        for (const T& value : values)
            array->Data()[i++] = value;
        return array;
    }

    T* Data() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + 32); }
    T& operator[](int32_t index)
    {
        CheckIndex(index);
        return Data()[index];
    }
    T* begin() { return Data(); }
    T* end() { return Data() + Length(); }
};
}
