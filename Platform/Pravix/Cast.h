#pragma once
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
[[noreturn]] void ThrowInvalidCast(Class* from, Class* to);

// `is`: true when the object's class is, derives from or implements the class.
bool IsInstanceOf(Object* object, Class* klass);

class ArrayBase;

// `as`: the object viewed as T, or null when it is not one. An array must also be that C++ array: an
// array of an interface, which managed code may view as an array of Object, is not one to C++.
template <class T> T* As(Object* object)
{
    if (object == nullptr || !IsInstanceOf(object, ClassOf<T>()))
        return nullptr;
    if constexpr (std::is_base_of_v<ArrayBase, T>)
        return dynamic_cast<T*>(object);
    else if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<T*>(object);
    else
        return dynamic_cast<T*>(object);
}

// A checked cast: null passes, an object of another class raises InvalidCastException.
template <class T> T* Cast(Object* object)
{
    if (object == nullptr)
        return nullptr;
    T* result = As<T>(object);
    if (result == nullptr)
        ThrowInvalidCast(object->GetClass(), ClassOf<T>());
    return result;
}
} // namespace pravix
