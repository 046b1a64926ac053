#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
struct Class;

// System.Enum's names of an enum's literals, from its registration table.
class Enum
{
public:
    Enum() = delete;

    // The name of the first literal with the value; null when none has it.
    static String* GetName(Class* enumType, int64_t value);
    // The value of the literal of exactly that name; false when none has it.
    static bool TryParse(Class* enumType, String* name, int64_t& value);

    template <class E> static String* GetName(E value) { return GetName(ClassOf<E>(), static_cast<int64_t>(value)); }
    template <class E> static bool TryParse(String* name, E& value)
    {
        int64_t found = 0;
        if (!TryParse(ClassOf<E>(), name, found))
            return false;
        value = static_cast<E>(found);
        return true;
    }
};
} // namespace pravix
