#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Object.h"

// What the value types share: the float hash, the class library's exact float equality, the
// component-index exception and the boxed text form.
namespace TessalyEngine::valuetypes
{
// The float's bits as a signed integer.
inline int32_t FloatHash(float f)
{
    return std::bit_cast<int32_t>(f);
}

// Left shifts drop the bits shifted out instead of overflowing.
inline int32_t ShiftLeft(int32_t value, int count)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) << (count & 31));
}

// Arithmetic: the sign bit is copied.
inline int32_t ShiftRight(int32_t value, int count)
{
    return value >> (count & 31);
}

// Equal values, or both not a number; +0 equals -0.
inline bool FloatEquals(float a, float b)
{
    return a == b || (a != a && b != b);
}

// System.IndexOutOfRangeException with the message.
[[noreturn]] void ThrowIndexOutOfRange(const char* message);

// The member of the component index in a value type's float members listed in order; for any other
// index System.IndexOutOfRangeException with the message.
template <class V, size_t N>
float V::*ComponentMember(float V::*const (&members)[N], int32_t index, const char* message)
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        ThrowIndexOutOfRange(message);
    return members[index];
}

// Every listed member equal by FloatEquals.
template <class V, size_t N> bool ComponentsEqual(const V& a, const V& b, float V::*const (&members)[N])
{
    for (float V::*member : members)
    {
        if (!FloatEquals(a.*member, b.*member))
            return false;
    }
    return true;
}

// TextFormat.Format of the floats, each boxed, in order.
pravix::String* FormatFloats(const char* format, std::initializer_list<float> values);
// TextFormat.Format of already boxed values, in order.
pravix::String* FormatObjects(const char* format, std::initializer_list<pravix::Object*> values);

// The address of the value inside other when it is a box of exactly that class, else null.
const void* UnboxedIfExactly(pravix::Object* other, pravix::Class* valueClass);
} // namespace TessalyEngine::valuetypes
