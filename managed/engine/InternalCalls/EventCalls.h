#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
class Event;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.Event
#define TESSALY_EVENT_INTERNAL_CALLS(X)                                                                                \
    X(EventCleanup, "TessalyEngine.Event", "Cleanup", "()", void(TessalyEngine::Event*))                               \
    X(EventGetCharacter, "TessalyEngine.Event", "get_character", "()", char16_t(TessalyEngine::Event*))                \
    X(EventGetCommandName, "TessalyEngine.Event", "get_commandName", "()", pravix::String*(TessalyEngine::Event*))     \
    X(EventGetKeyCode, "TessalyEngine.Event", "get_keyCode", "()", int32_t(TessalyEngine::Event*))                     \
    X(EventGetModifiers, "TessalyEngine.Event", "get_modifiers", "()", int32_t(TessalyEngine::Event*))                 \
    X(EventGetMouseDelta, "TessalyEngine.Event", "Internal_GetMouseDelta", "(TessalyEngine.Vector2&)",                 \
      void(TessalyEngine::Event*, TessalyEngine::Vector2*))                                                            \
    X(EventGetMousePosition, "TessalyEngine.Event", "Internal_GetMousePosition", "(TessalyEngine.Vector2&)",           \
      void(TessalyEngine::Event*, TessalyEngine::Vector2*))                                                            \
    X(EventGetRawType, "TessalyEngine.Event", "get_rawType", "()", int32_t(TessalyEngine::Event*))                     \
    X(EventGetType, "TessalyEngine.Event", "get_type", "()", int32_t(TessalyEngine::Event*))                           \
    X(EventGetTypeForControl, "TessalyEngine.Event", "GetTypeForControl", "(System.Int32)",                            \
      int32_t(TessalyEngine::Event*, int32_t))                                                                         \
    X(EventInit, "TessalyEngine.Event", "Init", "(System.Int32)", void(TessalyEngine::Event*, int32_t))                \
    X(EventPopEvent, "TessalyEngine.Event", "PopEvent", "(TessalyEngine.Event)", bool(TessalyEngine::Event*))          \
    X(EventSetDisplayIndex, "TessalyEngine.Event", "set_displayIndex", "(System.Int32)",                               \
      void(TessalyEngine::Event*, int32_t))                                                                            \
    X(EventSetNativeEvent, "TessalyEngine.Event", "Internal_SetNativeEvent", "(System.IntPtr)", void(intptr_t))        \
    X(EventUse, "TessalyEngine.Event", "Internal_Use", "()", void(TessalyEngine::Event*))

namespace TessalyEngine::InternalCalls
{
TESSALY_EVENT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
