#pragma once
#include "managed/engine/InternalCalls/ApplicationCalls.h"
#include "managed/engine/InternalCalls/CursorCalls.h"
#include "managed/engine/InternalCalls/DebugCalls.h"
#include "managed/engine/InternalCalls/DebugLogHandlerCalls.h"
#include "managed/engine/InternalCalls/DeviceCalls.h"
#include "managed/engine/InternalCalls/GyroscopeCalls.h"
#include "managed/engine/InternalCalls/InputCalls.h"
#include "managed/engine/InternalCalls/PlayerPrefsCalls.h"
#include "managed/engine/InternalCalls/ScreenCalls.h"
#include "managed/engine/InternalCalls/SystemInfoDeviceCalls.h"
#include "managed/engine/InternalCalls/TimeCalls.h"
#include "managed/engine/InternalCalls/TouchScreenKeyboardCalls.h"

// The internal calls of the application services: application, logging, time, screen and cursor,
// system information, input and the on-screen keyboard, preferences. Same form as InternalCallList.h,
// which expands these blocks with the rest. Enumerations (LogType, CursorLockMode, IMECompositionMode)
// travel as their 32-bit values.

#define TESSALY_APPLICATION_SERVICES_INTERNAL_CALLS(X)                                                                 \
    TESSALY_APPLICATION_INTERNAL_CALLS(X)                                                                              \
    TESSALY_CURSOR_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_DEBUG_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_DEBUG_LOG_HANDLER_INTERNAL_CALLS(X)                                                                        \
    TESSALY_DEVICE_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_GYROSCOPE_INTERNAL_CALLS(X)                                                                                \
    TESSALY_INPUT_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_PLAYER_PREFS_INTERNAL_CALLS(X)                                                                             \
    TESSALY_SCREEN_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_SYSTEM_INFO_DEVICE_INTERNAL_CALLS(X)                                                                       \
    TESSALY_TIME_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(X)
