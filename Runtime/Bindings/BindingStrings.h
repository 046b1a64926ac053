#pragma once
#include "Platform/Pravix/String.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

// A string argument as UTF-8 (null gives ""), and a new managed string for a result.
inline EngineString StringArgumentToUTF8(pravix::String* text)
{
    ManagedObjectPtr managed = text;
    return ManagedStringParamToUTF8(&managed);
}

inline pravix::String* NewManagedString(const char* text)
{
    return static_cast<pravix::String*>(ManagedStringNew(text));
}
