#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// The internal calls that the typed component queries' templates make, listed apart from the rest
// (InternalCallList.h) in the same form: the headers that expand those templates, GameObject.h and so
// every script, reach only these, and adding a call to the main list rebuilds none of them. The
// registration expands this list beside the main one.
#define TESSALY_COMPONENT_QUERY_INTERNAL_CALLS(X)                                                                      \
    X(ComponentGetComponentFastPath, "TessalyEngine.Component", "GetComponentFastPath", "(System.Type,System.IntPtr)", \
      void(pravix::Object*, pravix::Object*, void*))                                                                   \
    X(ComponentGetComponentsForListInternal, "TessalyEngine.Component", "GetComponentsForListInternal",                \
      "(System.Type,System.Object)", void(pravix::Object*, pravix::Object*, pravix::Object*))                          \
    X(GameObjectGetComponentFastPath, "TessalyEngine.GameObject", "GetComponentFastPath",                              \
      "(System.Type,System.IntPtr)", void(pravix::Object*, pravix::Object*, void*))                                    \
    X(GameObjectGetComponentsInternal, "TessalyEngine.GameObject", "GetComponentsInternal",                            \
      "(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean,System.Object)",                       \
      pravix::Object*(pravix::Object*, pravix::Object*, bool, bool, bool, bool, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_COMPONENT_QUERY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
