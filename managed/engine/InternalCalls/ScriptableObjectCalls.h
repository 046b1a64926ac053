#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.ScriptableObject
#define TESSALY_SCRIPTABLE_OBJECT_INTERNAL_CALLS(X)                                                                    \
    X(ScriptableObjectInternalCreateScriptableObject, "TessalyEngine.ScriptableObject",                                \
      "Internal_CreateScriptableObject", "(TessalyEngine.ScriptableObject)", void(pravix::Object*))                    \
    X(ScriptableObjectCreateInstance, "TessalyEngine.ScriptableObject", "CreateInstance", "(System.String)",           \
      pravix::Object*(pravix::String*))                                                                                \
    X(ScriptableObjectCreateInstanceFromType, "TessalyEngine.ScriptableObject", "CreateInstanceFromType",              \
      "(System.Type)", pravix::Object*(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_SCRIPTABLE_OBJECT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
