#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// Base of managed interfaces: abstract classes without data.
class Interface
{
public:
    virtual ~Interface() = default;
};

template <class T> struct IsRef : std::false_type
{
};
template <class T> struct IsRef<Ref<T>> : std::true_type
{
};

template <class T>
inline constexpr bool kIsManagedReference = std::is_base_of_v<Object, T> || std::is_base_of_v<Interface, T>;

// Primitive classes of the class library, by element type.
Class* PrimitiveClass(ElementType kind);

// The managed class of a C++ type: the class of a managed reference type, value type or primitive.
// Enums and other types without a StaticClass specialise this.
template <class T, class = void> struct ClassTraits
{
    static Class* Get() { return T::StaticClass(); }
};

template <class T> Class* ClassOf();

template <class T> struct ClassTraits<Ref<T>>
{
    static Class* Get() { return ClassOf<T>(); }
};

template <class T> struct ClassTraits<T*, std::enable_if_t<kIsManagedReference<T>>>
{
    static Class* Get() { return ClassOf<T>(); }
};

#define PRAVIX_PRIMITIVE_CLASS(CppType, Kind)                                                                          \
    template <> struct ClassTraits<CppType>                                                                            \
    {                                                                                                                  \
        static Class* Get() { return PrimitiveClass(Kind); }                                                           \
    };

PRAVIX_PRIMITIVE_CLASS(bool, kElementBoolean)
PRAVIX_PRIMITIVE_CLASS(char16_t, kElementChar)
PRAVIX_PRIMITIVE_CLASS(int8_t, kElementI1)
PRAVIX_PRIMITIVE_CLASS(uint8_t, kElementU1)
PRAVIX_PRIMITIVE_CLASS(int16_t, kElementI2)
PRAVIX_PRIMITIVE_CLASS(uint16_t, kElementU2)
PRAVIX_PRIMITIVE_CLASS(int32_t, kElementI4)
PRAVIX_PRIMITIVE_CLASS(uint32_t, kElementU4)
PRAVIX_PRIMITIVE_CLASS(int64_t, kElementI8)
PRAVIX_PRIMITIVE_CLASS(uint64_t, kElementU8)
PRAVIX_PRIMITIVE_CLASS(float, kElementR4)
PRAVIX_PRIMITIVE_CLASS(double, kElementR8)
PRAVIX_PRIMITIVE_CLASS(void, kElementVoid)
#undef PRAVIX_PRIMITIVE_CLASS

template <class T> Class* ClassOf()
{
    return ClassTraits<std::remove_cv_t<T>>::Get();
}

// The type descriptor of a parameter, field or return type; a non-const lvalue reference is by-ref.
template <class T> const Type* TypeOf()
{
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
        return &ClassOf<std::remove_cvref_t<T>>()->byRefType;
    else
        return &ClassOf<std::remove_cvref_t<T>>()->type;
}
} // namespace pravix
