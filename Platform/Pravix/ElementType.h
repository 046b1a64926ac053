#pragma once
#include <cstdint>

namespace pravix
{
// Type codes of type descriptors: the element-type numbers of the common metadata format.
enum ElementType : int32_t
{
    kElementVoid = 0x01,
    kElementBoolean = 0x02,
    kElementChar = 0x03,
    kElementI1 = 0x04,
    kElementU1 = 0x05,
    kElementI2 = 0x06,
    kElementU2 = 0x07,
    kElementI4 = 0x08,
    kElementU4 = 0x09,
    kElementI8 = 0x0a,
    kElementU8 = 0x0b,
    kElementR4 = 0x0c,
    kElementR8 = 0x0d,
    kElementString = 0x0e,
    kElementValueType = 0x11,
    kElementClass = 0x12,
    kElementGenericParameter = 0x13,
    kElementArray = 0x14,
    kElementGenericInstance = 0x15,
    kElementIntPtr = 0x18,
    kElementUIntPtr = 0x19,
    kElementObject = 0x1c,
    kElementSZArray = 0x1d,
};

// Field attribute bits of the common metadata format.
enum FieldAttributes : uint32_t
{
    kFieldPrivate = 0x0001,
    kFieldFamily = 0x0004,
    kFieldPublic = 0x0006,
    kFieldAccessMask = 0x0007,
    kFieldStatic = 0x0010,
    kFieldInitOnly = 0x0020,
    kFieldLiteral = 0x0040,
    kFieldNotSerialized = 0x0080,
    kFieldSpecialName = 0x0200,
    kFieldRTSpecialName = 0x0400,
    kFieldHasDefault = 0x8000,
};

// Type attribute bits of the common metadata format.
enum TypeAttributes : uint32_t
{
    kTypePublic = 0x00000001,
    kTypeNestedPublic = 0x00000002,
    kTypeInterface = 0x00000020,
    kTypeAbstract = 0x00000080,
    kTypeSealed = 0x00000100,
    kTypeSerializable = 0x00002000,
};

// Parameter attribute bits of the common metadata format: a by-ref parameter marked neither way is a
// plain "ref".
enum ParameterAttributes : uint32_t
{
    kParameterIn = 0x1,
    kParameterOut = 0x2,
};

enum MethodFlags : uint32_t
{
    kMethodStatic = 0x1,
    kMethodVirtual = 0x2,
    kMethodAbstract = 0x4,
    kMethodGeneric = 0x8,
    kMethodInflated = 0x10,
    kMethodConstructor = 0x20,
    // Private: found only by lookups that ask for non-public members, and only on its own class.
    kMethodPrivate = 0x40,
};
} // namespace pravix
