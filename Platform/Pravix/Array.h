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

// One dimension of a multi-dimensional array.
struct ArrayBounds
{
    int32_t length;
    int32_t lowerBound;
};

// System.Array: the 32-bit length (all elements) at byte 24 and the elements from byte 32, packed
// with the element size of the array's class. A multi-dimensional array stores its elements in row-
// major order and its bounds after them, pointed to by the word at byte 16; a vector has none.
class ArrayBase : public Object
{
public:
    explicit ArrayBase(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    // A zero-filled array. A negative length raises OverflowException, a length whose bytes do not fit
    // OutOfMemoryException.
    static ArrayBase* New(Class* elementClass, int64_t length);

    // A zero-filled array of the given rank (1 to 32), one length per dimension; lower bounds are 0. A
    // negative length raises OverflowException, a total whose bytes do not fit OutOfMemoryException.
    static ArrayBase* NewMultiDimensional(Class* elementClass, const int32_t* lengths, int32_t rank);

    int32_t Length() const { return m_Length; }
    int32_t Rank() const;
    // The length of one dimension; IndexOutOfRangeException for a dimension the array lacks.
    int32_t GetLength(int32_t dimension) const;
    // The element at one index per dimension; IndexOutOfRangeException outside the bounds.
    void* ElementAddressAt(const int32_t* indices);
    Class* ElementClass() const;
    uint32_t ElementSize() const;
    void* ElementAddress(int32_t index)
    {
        return reinterpret_cast<char*>(this) + 32 + static_cast<size_t>(index) * ElementSize();
    }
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

    ArrayBounds* m_Bounds;
    int32_t m_Length;
    int32_t m_Reserved;
};

template <class T> class Array;

namespace arraydetail
{
// The nearest managed base class of a reference class: the base its PRAVIX_OBJECT names, else Object.
template <class T, class = void> struct ManagedParent
{
    using Type = Object;
};
template <class T> struct ManagedParent<T, std::void_t<typename T::ManagedBase>>
{
    using Type = typename T::ManagedBase;
};

// The C++ base of a typed array. An array of a class derives from the array of its base class, so an
// array of GameObject is an array of Object to C++ as it is to managed code, and viewing it as one is
// an ordinary derived-to-base conversion. Arrays of value types and interfaces sit on ArrayBase.
template <class T> struct TypedArrayParent
{
    using Type = ArrayBase;
};
template <class T> struct TypedArrayParent<Ref<T>>
{
    using Type = std::conditional_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>,
                                    Array<Ref<typename ManagedParent<T>::Type>>, ArrayBase>;
};
} // namespace arraydetail

// A typed array: T is a value type or a Ref<> of a reference type. Every rank-1 array of a class is
// built as the Array of its element class, whichever way it is created (see ArrayBase::New), so a
// cast to the array of any of the element's base classes is sound.
template <class T> class Array : public arraydetail::TypedArrayParent<T>::Type
{
    using Parent = typename arraydetail::TypedArrayParent<T>::Type;

public:
    // An array of arrays is an array of System.Array.
    using ManagedBase = ArrayBase;

    static Class* StaticClass()
    {
        static Class* const s_Class = []
        {
            Class* arrayClass = ClassOf<T>()->ArrayClass(1);
            arrayClass->constructTypedArray.store(&ConstructIn, MemoryOrder::release);
            return arrayClass;
        }();
        return s_Class;
    }

    explicit Array(NoInitTag tag) : Parent(tag) {}

    // Constructed as an Array<T> (not an ArrayBase cast down), so the object has its own dynamic type.
    static Array* New(int64_t length)
    {
        auto* array = new (ArrayBase::AllocateStorage(ClassOf<T>(), length)) Array(kNoInit);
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
        this->CheckIndex(index);
        return Data()[index];
    }
    T* begin() { return Data(); }
    T* end() { return Data() + this->Length(); }

    // Builds this C++ object in an array's storage; the class of the array is set by the caller.
    static Object* ConstructIn(void* storage) { return new (storage) Array(kNoInit); }
};
} // namespace pravix
