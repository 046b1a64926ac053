#pragma once
#include <cstddef>

#include "Runtime/Pravix/ScriptingTypes.h"

// A new managed byte array holding a copy of the bytes; null when the scripting manager has no byte class.
ManagedObjectPtr NewManagedByteArray(const void* bytes, size_t size);
