#include "Platform/Pravix/Box.h"

#include <cstdio>
#include <cstring>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
namespace boxdetail
{
int64_t ReadSigned(const void* value, uint32_t size)
{
    switch (size)
    {
    case 1:
        return *static_cast<const int8_t*>(value);
    case 2:
        return *static_cast<const int16_t*>(value);
    case 4:
        return *static_cast<const int32_t*>(value);
    default:
        return *static_cast<const int64_t*>(value);
    }
}
} // namespace boxdetail

Object* Box(Class* valueClass, const void* value)
{
    const uint32_t size = valueClass->elementSize;
    void* memory = valueClass->hasReferences ? AllocateManaged(16 + size) : AllocateManagedAtomic(16 + size);
    auto* box = new (memory) BoxedValue(kNoInit);
    Class::SetObjectClass(box, valueClass);
    std::memcpy(box->Value(), value, size);
    return box;
}

void* UnboxAddress(Object* box)
{
    if (box == nullptr)
        ThrowNullReference();
    return reinterpret_cast<char*>(box) + 16;
}

void* UnboxChecked(Object* box, Class* valueClass)
{
    if (box == nullptr)
        ThrowNullReference();
    Class* boxed = box->GetClass();
    // An enum unboxes to its underlying type and back, as the class library allows.
    const bool matches = boxed == valueClass || (boxed->isEnum && boxed->enumBase == valueClass) ||
                         (valueClass->isEnum && valueClass->enumBase == boxed);
    if (!matches)
        ThrowInvalidCast(boxed, valueClass);
    return UnboxAddress(box);
}

String* BoxedValue::ToString()
{
    Class* klass = GetClass();
    const void* value = Value();
    if (klass->boxedToString != nullptr)
        return klass->boxedToString(value);
    char text[64];
    const int32_t kind = klass->isEnum ? klass->enumBase->type.kind : klass->type.kind;
    switch (kind)
    {
    case kElementBoolean:
        return Str(*static_cast<const bool*>(value) ? "True" : "False");
    case kElementChar:
        return String::FromUTF16(static_cast<const char16_t*>(value), 1);
    case kElementI1:
    case kElementI2:
    case kElementI4:
    case kElementI8:
    case kElementIntPtr:
        std::snprintf(text, sizeof(text), "%lld",
                      static_cast<long long>(boxdetail::ReadSigned(value, klass->elementSize)));
        return Str(text);
    case kElementU1:
        std::snprintf(text, sizeof(text), "%u", *static_cast<const uint8_t*>(value));
        return Str(text);
    case kElementU2:
        std::snprintf(text, sizeof(text), "%u", *static_cast<const uint16_t*>(value));
        return Str(text);
    case kElementU4:
        std::snprintf(text, sizeof(text), "%u", *static_cast<const uint32_t*>(value));
        return Str(text);
    case kElementU8:
    case kElementUIntPtr:
        std::snprintf(text, sizeof(text), "%llu",
                      static_cast<unsigned long long>(*static_cast<const uint64_t*>(value)));
        return Str(text);
    case kElementR4:
        std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(*static_cast<const float*>(value)));
        return Str(text);
    case kElementR8:
        std::snprintf(text, sizeof(text), "%.15g", *static_cast<const double*>(value));
        return Str(text);
    default:
        return Str(klass->fullName);
    }
}

bool BoxedValue::Equals(Object* other)
{
    if (GetClass()->boxedEquals != nullptr)
        return GetClass()->boxedEquals(Value(), other);
    return other != nullptr && other->GetClass() == GetClass() &&
           std::memcmp(Value(), static_cast<BoxedValue*>(other)->Value(), GetClass()->elementSize) == 0;
}

int32_t BoxedValue::GetHashCode()
{
    if (GetClass()->boxedHashCode != nullptr)
        return GetClass()->boxedHashCode(Value());
    uint32_t hash = 2166136261u;
    const auto* bytes = static_cast<const uint8_t*>(Value());
    for (uint32_t i = 0; i < GetClass()->elementSize; i++)
        hash = (hash ^ bytes[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}
} // namespace pravix
