#pragma once
#include <cstring>

#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// A boxed value: the value sits right after the header, at byte 16.
class BoxedValue : public Object
{
public:
    explicit BoxedValue(NoInitTag tag) : Object(tag) {}
    void* Value() { return reinterpret_cast<char*>(this) + 16; }
    String* ToString() override;
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;
};

// A boxed copy of the value of a value-type class.
Object* Box(Class* valueClass, const void* value);
// The address of the value inside a box; NullReferenceException for null.
void* UnboxAddress(Object* box);

template <class T> Object* BoxValue(const T& value)
{
    return Box(ClassOf<T>(), &value);
}

// Unboxing to the exact class; InvalidCastException for any other, NullReferenceException for null.
void* UnboxChecked(Object* box, Class* valueClass);

template <class T> T Unbox(Object* box)
{
    T value;
    std::memcpy(&value, UnboxChecked(box, ClassOf<T>()), sizeof(T));
    return value;
}
} // namespace pravix
