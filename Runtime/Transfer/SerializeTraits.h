#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Transfer/Hash128.h"

// How a field's value reaches a backend (see TransferFunctions.h for writing routines). Every
// backend's Transfer(value, name, metaFlags) sorts the value into one of these kinds:
// - basic values (arithmetic types): moved, described or converted by the backend itself;
// - strings (EngineBasicString of any label), dynamic_array (trivially copyable elements) and
//   std::vector (any element a backend can transfer: strings, composites, nested arrays): the
//   backend's array forms, stored alike as "vector" (a count, then the elements);
// - composite values: the backend frames the field (type tree, checked read) and runs the value's own
//   routine: a member template `Transfer(transfer)`, else the member for that backend
//   (`TransferTypeTree`, `TransferRead(reader)`, `TransferReadSwapped(reader)`, `TransferWrite(writer)`,
//   `TransferSafeRead`), else `SerializeTraits<T>::Transfer(value, transfer)`.
// A composite value is described and looked up under SerializeTraits<T>::GetTypeString(), by default
// the type's static GetTypeString().

template <class T> struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
};

template <class T> inline constexpr bool kIsSerializeBasic = std::is_arithmetic_v<T>;

template <class T> struct IsEngineStringType : std::false_type
{
};
template <class A> struct IsEngineStringType<EngineBasicString<A>> : std::true_type
{
};
template <class T> inline constexpr bool kIsSerializeString = IsEngineStringType<T>::value;

template <class T> struct IsDynamicArrayType : std::false_type
{
};
template <class U> struct IsDynamicArrayType<dynamic_array<U>> : std::true_type
{
};
template <class T> inline constexpr bool kIsSerializeArray = IsDynamicArrayType<T>::value;

template <class T> struct IsSerializeVectorType : std::false_type
{
};
template <class U, class A> struct IsSerializeVectorType<std::vector<U, A>> : std::true_type
{
};
template <class T> inline constexpr bool kIsSerializeVector = IsSerializeVectorType<T>::value;

// Either form of a stored array.
template <class T> inline constexpr bool kIsSerializeAnyArray = kIsSerializeArray<T> || kIsSerializeVector<T>;

// Elements read in one block copy by the plain backend and, for a checked read, by position.
template <class U>
inline constexpr bool kIsPlainArrayElement =
    std::is_same_v<U, uint8_t> || std::is_same_v<U, int32_t> || std::is_same_v<U, uint32_t> ||
    std::is_same_v<U, float> || std::is_same_v<U, Vector3f>;

// The fewest stored bytes one element can take, to refuse counts from the data that cannot fit.
template <class U> constexpr size_t MinimumStoredElementSize()
{
    if constexpr (kIsSerializeBasic<U> || kIsPlainArrayElement<U>)
        return sizeof(U);
    else if constexpr (IsEngineStringType<U>::value || kIsSerializeAnyArray<U>)
        return sizeof(int32_t);
    else if constexpr (requires { U::kMinimumStoredSize; })
        return U::kMinimumStoredSize;
    else if constexpr (requires { SerializeTraits<U>::kMinimumStoredSize; })
        return SerializeTraits<U>::kMinimumStoredSize;
    else
        return 1;
}

// Resizes a stored array for count elements read from the data; clearNew value-initialises the new
// elements of a dynamic_array (a std::vector always does). A dynamic_array without a buffer first
// takes the read's label. False when it could not grow: the array is then as it was.
template <class T> bool ResizeStoredArray(T& array, size_t count, MemLabel label, bool clearNew)
{
    if constexpr (kIsSerializeArray<T>)
    {
        if (array.data() == nullptr)
            array = T(label);
        return clearNew ? array.resize_fill(count, typename T::value_type{}, true) : array.resize(count, true);
    }
    else
    {
        array.resize(count);
        return true;
    }
}

// Names of the basic types, as stored in type trees.
template <class T> constexpr const char* BasicTypeString()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "char";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
        return std::is_signed_v<T> ? "SInt8" : "UInt8";
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 2)
        return std::is_signed_v<T> ? "SInt16" : "UInt16";
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4)
        return std::is_signed_v<T> ? "int" : "unsigned int";
    else
    {
        static_assert(std::is_integral_v<T> && sizeof(T) == 8, "no stored form for this basic type");
        return std::is_signed_v<T> ? "SInt64" : "UInt64";
    }
}

template <class T> T ByteSwapValue(T value)
{
    if constexpr (sizeof(T) == 1)
        return value;
    else
    {
        using Bits =
            std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
        static_assert(sizeof(Bits) == sizeof(T));
        Bits bits;
        std::memcpy(&bits, &value, sizeof(T));
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else
            bits = __builtin_bswap64(bits);
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
}

template <> struct SerializeTraits<Vector3f>
{
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> static void Transfer(Vector3f& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
    }
};

// Stored as "Quaternionf" with "x", "y", "z", "w" floats; a converting read keeps missing components.
template <> struct SerializeTraits<Quaternionf>
{
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction> static void Transfer(Quaternionf& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};

template <> struct SerializeTraits<AABB>
{
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> static void Transfer(AABB& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.m_Center, "m_Center");
        transfer.Transfer(value.m_Extent, "m_Extent");
    }
};

template <> struct SerializeTraits<Hash128>
{
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> static void Transfer(Hash128& value, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {
            "bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
            "bytes[8]", "bytes[9]", "bytes[10]", "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; i++)
            transfer.Transfer(value.bytes[i], kNames[i]);
    }
};

// The colour's four bytes keep their memory order in every backend, swapped data included: each
// backend handles it through TransferColorRGBA32.
template <> struct SerializeTraits<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr int kVersion = 2;
    template <class TransferFunction> static void Transfer(ColorRGBA32& value, TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        transfer.TransferColorRGBA32(value);
    }
};

// The rectangle and the float colour bring their own routines for some backends; these cover the rest.
template <> struct SerializeTraits<Rectf>
{
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> static void Transfer(Rectf& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.width, "width");
        transfer.Transfer(value.height, "height");
    }
};

template <> struct SerializeTraits<ColorRGBAf>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
};

template <> struct SerializeTraits<Vector2f>
{
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> static void Transfer(Vector2f& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
    }
};
