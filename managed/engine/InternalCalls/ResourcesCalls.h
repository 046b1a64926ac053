#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Resources
#define TESSALY_RESOURCES_INTERNAL_CALLS(X)                                                                            \
    X(ResourcesFindObjectsOfTypeAll, "TessalyEngine.Resources", "FindObjectsOfTypeAll", "(System.Type)",               \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ResourcesLoad, "TessalyEngine.Resources", "Load", "(System.String,System.Type)",                                 \
      pravix::Object*(pravix::String*, pravix::Object*))                                                               \
    X(ResourcesLoadAll, "TessalyEngine.Resources", "LoadAll", "(System.String,System.Type)",                           \
      pravix::Object*(pravix::String*, pravix::Object*))                                                               \
    X(ResourcesGetBuiltinResource, "TessalyEngine.Resources", "GetBuiltinResource", "(System.Type,System.String)",     \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(ResourcesUnloadUnusedAssets, "TessalyEngine.Resources", "UnloadUnusedAssets", "()", pravix::Object*())

namespace TessalyEngine::InternalCalls
{
TESSALY_RESOURCES_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
