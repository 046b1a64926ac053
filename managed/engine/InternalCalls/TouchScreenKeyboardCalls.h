#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct TouchScreenKeyboard_InternalConstructorHelperArguments;
} // namespace TessalyEngine

// TessalyEngine.TouchScreenKeyboard
#define TESSALY_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(X)                                                                \
    X(TouchScreenKeyboardDestroyHandle, "TessalyEngine.TouchScreenKeyboard", "Destroy", "()", void(pravix::Object*))   \
    X(TouchScreenKeyboardConstructorHelper, "TessalyEngine.TouchScreenKeyboard",                                       \
      "TouchScreenKeyboard_InternalConstructorHelper",                                                                 \
      "(TessalyEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)",           \
      void(pravix::Object*, TessalyEngine::TouchScreenKeyboard_InternalConstructorHelperArguments*, pravix::String*,   \
           pravix::String*))                                                                                           \
    X(TouchScreenKeyboardGetTextOf, "TessalyEngine.TouchScreenKeyboard", "get_text", "()",                             \
      pravix::String*(pravix::Object*))                                                                                \
    X(TouchScreenKeyboardSetTextOf, "TessalyEngine.TouchScreenKeyboard", "set_text", "(System.String)",                \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(TouchScreenKeyboardSetHideInputFlag, "TessalyEngine.TouchScreenKeyboard", "set_hideInput", "(System.Boolean)",   \
      void(bool))                                                                                                      \
    X(TouchScreenKeyboardGetActiveOf, "TessalyEngine.TouchScreenKeyboard", "get_active", "()", bool(pravix::Object*))  \
    X(TouchScreenKeyboardSetActiveOf, "TessalyEngine.TouchScreenKeyboard", "set_active", "(System.Boolean)",           \
      void(pravix::Object*, bool))                                                                                     \
    X(TouchScreenKeyboardGetDoneOf, "TessalyEngine.TouchScreenKeyboard", "get_done", "()", bool(pravix::Object*))      \
    X(TouchScreenKeyboardGetWasCanceledOf, "TessalyEngine.TouchScreenKeyboard", "get_wasCanceled", "()",               \
      bool(pravix::Object*))                                                                                           \
    X(TouchScreenKeyboardGetCanGetSelectionOf, "TessalyEngine.TouchScreenKeyboard", "get_canGetSelection", "()",       \
      bool(pravix::Object*))                                                                                           \
    X(TouchScreenKeyboardGetSelectionInternal, "TessalyEngine.TouchScreenKeyboard", "GetSelectionInternal",            \
      "(System.Int32&,System.Int32&)", void(int32_t*, int32_t*))

namespace TessalyEngine::InternalCalls
{
TESSALY_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
