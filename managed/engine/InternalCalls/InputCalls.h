#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace pravix
{
template <class T> class Array;
} // namespace pravix

namespace TessalyEngine
{
struct Touch;
struct Vector2;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Input
#define TESSALY_INPUT_INTERNAL_CALLS(X)                                                                                \
    X(InputMainGyroIndex, "TessalyEngine.Input", "mainGyroIndex_Internal", "()", int32_t())                            \
    X(InputGetKeyInt, "TessalyEngine.Input", "GetKeyInt", "(System.Int32)", bool(int32_t))                             \
    X(InputGetKeyString, "TessalyEngine.Input", "GetKeyString", "(System.String)", bool(pravix::String*))              \
    X(InputGetKeyUpInt, "TessalyEngine.Input", "GetKeyUpInt", "(System.Int32)", bool(int32_t))                         \
    X(InputGetKeyDownInt, "TessalyEngine.Input", "GetKeyDownInt", "(System.Int32)", bool(int32_t))                     \
    X(InputGetKeyDownString, "TessalyEngine.Input", "GetKeyDownString", "(System.String)", bool(pravix::String*))      \
    X(InputGetAxis, "TessalyEngine.Input", "GetAxis", "(System.String)", float(pravix::String*))                       \
    X(InputGetAxisRaw, "TessalyEngine.Input", "GetAxisRaw", "(System.String)", float(pravix::String*))                 \
    X(InputGetButtonDown, "TessalyEngine.Input", "GetButtonDown", "(System.String)", bool(pravix::String*))            \
    X(InputGetJoystickNames, "TessalyEngine.Input", "GetJoystickNames", "()",                                          \
      pravix::Array<pravix::Ref<pravix::String>>*())                                                                   \
    X(InputGetMouseButton, "TessalyEngine.Input", "GetMouseButton", "(System.Int32)", bool(int32_t))                   \
    X(InputGetMouseButtonDown, "TessalyEngine.Input", "GetMouseButtonDown", "(System.Int32)", bool(int32_t))           \
    X(InputGetMouseButtonUp, "TessalyEngine.Input", "GetMouseButtonUp", "(System.Int32)", bool(int32_t))               \
    X(InputGetMousePosition, "TessalyEngine.Input", "INTERNAL_get_mousePosition", "(TessalyEngine.Vector3&)",          \
      void(TessalyEngine::Vector3*))                                                                                   \
    X(InputGetMouseScrollDelta, "TessalyEngine.Input", "INTERNAL_get_mouseScrollDelta", "(TessalyEngine.Vector2&)",    \
      void(TessalyEngine::Vector2*))                                                                                   \
    X(InputGetMousePresent, "TessalyEngine.Input", "get_mousePresent", "()", bool())                                   \
    X(InputGetAnyKeyDown, "TessalyEngine.Input", "get_anyKeyDown", "()", bool())                                       \
    X(InputGetInputString, "TessalyEngine.Input", "get_inputString", "()", pravix::String*())                          \
    X(InputGetTouch, "TessalyEngine.Input", "INTERNAL_CALL_GetTouch", "(System.Int32,TessalyEngine.Touch&)",           \
      void(int32_t, TessalyEngine::Touch*))                                                                            \
    X(InputGetTouchCount, "TessalyEngine.Input", "get_touchCount", "()", int32_t())                                    \
    X(InputGetTouchSupported, "TessalyEngine.Input", "get_touchSupported", "()", bool())                               \
    X(InputGetIMECompositionMode, "TessalyEngine.Input", "get_imeCompositionMode", "()", int32_t())                    \
    X(InputSetIMECompositionMode, "TessalyEngine.Input", "set_imeCompositionMode",                                     \
      "(TessalyEngine.IMECompositionMode)", void(int32_t))                                                             \
    X(InputGetCompositionString, "TessalyEngine.Input", "get_compositionString", "()", pravix::String*())              \
    X(InputGetCompositionCursorPos, "TessalyEngine.Input", "INTERNAL_get_compositionCursorPos",                        \
      "(TessalyEngine.Vector2&)", void(TessalyEngine::Vector2*))                                                       \
    X(InputSetCompositionCursorPos, "TessalyEngine.Input", "INTERNAL_set_compositionCursorPos",                        \
      "(TessalyEngine.Vector2&)", void(TessalyEngine::Vector2*))

namespace TessalyEngine::InternalCalls
{
TESSALY_INPUT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
