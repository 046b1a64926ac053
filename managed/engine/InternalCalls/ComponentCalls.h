#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Component
#define TESSALY_COMPONENT_INTERNAL_CALLS(X)                                                                            \
    X(ComponentGetTransform, "TessalyEngine.Component", "get_transform", "()", pravix::Object*(pravix::Object*))       \
    X(ComponentGetGameObject, "TessalyEngine.Component", "get_gameObject", "()", pravix::Object*(pravix::Object*))     \
    X(ComponentGetComponent, "TessalyEngine.Component", "GetComponent", "(System.String)",                             \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(ComponentCompareTag, "TessalyEngine.Component", "CompareTag", "(System.String)",                                 \
      bool(pravix::Object*, pravix::String*))                                                                          \
    X(ComponentSendMessageUpwards, "TessalyEngine.Component", "SendMessageUpwards",                                    \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(ComponentSendMessage, "TessalyEngine.Component", "SendMessage",                                                  \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))                                                \
    X(ComponentBroadcastMessage, "TessalyEngine.Component", "BroadcastMessage",                                        \
      "(System.String,System.Object,TessalyEngine.SendMessageOptions)",                                                \
      void(pravix::Object*, pravix::String*, pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_COMPONENT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
