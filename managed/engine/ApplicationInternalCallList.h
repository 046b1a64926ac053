#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resolution.h"
#include "managed/engine/Touch.h"
#include "managed/engine/TouchScreenKeyboardArguments.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

// The internal calls of the application services: application, logging, time, screen and cursor,
// system information, input and the on-screen keyboard, preferences. Same form as InternalCallList.h,
// which expands these blocks with the rest. Enumerations (LogType, CursorLockMode, IMECompositionMode)
// travel as their 32-bit values.

// TessalyEngine.Application
#define TESSALY_APPLICATION_INTERNAL_CALLS(X)                                                                          \
    X(ApplicationQuit, "TessalyEngine.Application", "Quit", "()", void())                                              \
    X(ApplicationGetIsPlaying, "TessalyEngine.Application", "get_isPlaying", "()", bool())                             \
    X(ApplicationGetIsEditor, "TessalyEngine.Application", "get_isEditor", "()", bool())                               \
    X(ApplicationGetIsWebPlayer, "TessalyEngine.Application", "get_isWebPlayer", "()", bool())                         \
    X(ApplicationGetPlatform, "TessalyEngine.Application", "get_platform", "()", int32_t())                            \
    X(ApplicationGetDataPath, "TessalyEngine.Application", "get_dataPath", "()", pravix::String*())                    \
    X(ApplicationGetPersistentDataPath, "TessalyEngine.Application", "get_persistentDataPath", "()",                   \
      pravix::String*())                                                                                               \
    X(ApplicationGetTessalyVersion, "TessalyEngine.Application", "get_tessalyVersion", "()", pravix::String*())        \
    X(ApplicationOpenURL, "TessalyEngine.Application", "OpenURL", "(System.String)", void(pravix::String*))            \
    X(ApplicationSetTargetFrameRate, "TessalyEngine.Application", "set_targetFrameRate", "(System.Int32)",             \
      void(int32_t))                                                                                                   \
    X(ApplicationGetSystemLanguage, "TessalyEngine.Application", "get_systemLanguage", "()", int32_t())                \
    X(ApplicationSetLogCallbackDefined, "TessalyEngine.Application", "SetLogCallbackDefined", "(System.Boolean)",      \
      void(bool))

// TessalyEngine.Cursor
#define TESSALY_CURSOR_INTERNAL_CALLS(X)                                                                               \
    X(CursorSetVisible, "TessalyEngine.Cursor", "set_visible", "(System.Boolean)", void(bool))                         \
    X(CursorGetLockState, "TessalyEngine.Cursor", "get_lockState", "()", int32_t())                                    \
    X(CursorSetLockState, "TessalyEngine.Cursor", "set_lockState", "(TessalyEngine.CursorLockMode)", void(int32_t))

// TessalyEngine.Debug
#define TESSALY_DEBUG_INTERNAL_CALLS(X)                                                                                \
    X(DebugDrawLine, "TessalyEngine.Debug", "INTERNAL_CALL_DrawLine",                                                  \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,TessalyEngine.Color&,System.Single,System.Boolean)",             \
      void(TessalyEngine::Vector3*, TessalyEngine::Vector3*, TessalyEngine::Color*, float, bool))                      \
    X(DebugBreak, "TessalyEngine.Debug", "Break", "()", void())

// TessalyEngine.DebugLogHandler
#define TESSALY_DEBUG_LOG_HANDLER_INTERNAL_CALLS(X)                                                                    \
    X(DebugLogHandlerInternalLog, "TessalyEngine.DebugLogHandler", "Internal_Log",                                     \
      "(TessalyEngine.LogType,System.String,TessalyEngine.Object)", void(int32_t, pravix::String*, pravix::Object*))   \
    X(DebugLogHandlerInternalLogException, "TessalyEngine.DebugLogHandler", "Internal_LogException",                   \
      "(System.Exception,TessalyEngine.Object)", void(pravix::Object*, pravix::Object*))

// TessalyEngine.Gyroscope
#define TESSALY_GYROSCOPE_INTERNAL_CALLS(X)                                                                            \
    X(GyroscopeAttitude, "TessalyEngine.Gyroscope", "INTERNAL_CALL_attitude_Internal",                                 \
      "(System.Int32,TessalyEngine.Quaternion&)", void(int32_t, TessalyEngine::Quaternion*))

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

// TessalyEngine.PlayerPrefs
#define TESSALY_PLAYER_PREFS_INTERNAL_CALLS(X)                                                                         \
    X(ManagedPlayerPrefsTrySetInt, "TessalyEngine.PlayerPrefs", "TrySetInt", "(System.String,System.Int32)",           \
      bool(pravix::String*, int32_t))                                                                                  \
    X(ManagedPlayerPrefsTrySetFloat, "TessalyEngine.PlayerPrefs", "TrySetFloat", "(System.String,System.Single)",      \
      bool(pravix::String*, float))                                                                                    \
    X(ManagedPlayerPrefsTrySetString, "TessalyEngine.PlayerPrefs", "TrySetSetString", "(System.String,System.String)", \
      bool(pravix::String*, pravix::String*))                                                                          \
    X(ManagedPlayerPrefsGetInt, "TessalyEngine.PlayerPrefs", "GetInt", "(System.String,System.Int32)",                 \
      int32_t(pravix::String*, int32_t))                                                                               \
    X(ManagedPlayerPrefsGetFloat, "TessalyEngine.PlayerPrefs", "GetFloat", "(System.String,System.Single)",            \
      float(pravix::String*, float))                                                                                   \
    X(ManagedPlayerPrefsGetString, "TessalyEngine.PlayerPrefs", "GetString", "(System.String,System.String)",          \
      pravix::String*(pravix::String*, pravix::String*))                                                               \
    X(ManagedPlayerPrefsHasKey, "TessalyEngine.PlayerPrefs", "HasKey", "(System.String)", bool(pravix::String*))       \
    X(ManagedPlayerPrefsDeleteKey, "TessalyEngine.PlayerPrefs", "DeleteKey", "(System.String)", void(pravix::String*)) \
    X(ManagedPlayerPrefsSave, "TessalyEngine.PlayerPrefs", "Save", "()", void())

// TessalyEngine.Screen. The resolution is a struct result, which comes back through a hidden pointer.
#define TESSALY_SCREEN_INTERNAL_CALLS(X)                                                                               \
    X(ScreenGetCurrentResolution, "TessalyEngine.Screen", "get_currentResolution", "()",                               \
      void(TessalyEngine::Resolution*))                                                                                \
    X(ScreenSetResolution, "TessalyEngine.Screen", "SetResolution",                                                    \
      "(System.Int32,System.Int32,System.Boolean,System.Int32)", void(int32_t, int32_t, bool, int32_t))                \
    X(ScreenGetWidth, "TessalyEngine.Screen", "get_width", "()", int32_t())                                            \
    X(ScreenGetHeight, "TessalyEngine.Screen", "get_height", "()", int32_t())                                          \
    X(ScreenGetDPI, "TessalyEngine.Screen", "get_dpi", "()", float())                                                  \
    X(ScreenGetFullScreen, "TessalyEngine.Screen", "get_fullScreen", "()", bool())

// TessalyEngine.SystemInfo, the device and operating-system facts (the graphics facts sit in the main list).
#define TESSALY_SYSTEM_INFO_DEVICE_INTERNAL_CALLS(X)                                                                   \
    X(SystemInfoOperatingSystem, "TessalyEngine.SystemInfo", "get_operatingSystem", "()", pravix::String*())           \
    X(SystemInfoOperatingSystemFamily, "TessalyEngine.SystemInfo", "get_operatingSystemFamily", "()", int32_t())       \
    X(SystemInfoDeviceName, "TessalyEngine.SystemInfo", "get_deviceName", "()", pravix::String*())                     \
    X(SystemInfoDeviceModel, "TessalyEngine.SystemInfo", "get_deviceModel", "()", pravix::String*())                   \
    X(SystemInfoDeviceType, "TessalyEngine.SystemInfo", "get_deviceType", "()", int32_t())

// TessalyEngine.Time
#define TESSALY_TIME_INTERNAL_CALLS(X)                                                                                 \
    X(TimeGetTime, "TessalyEngine.Time", "get_time", "()", float())                                                    \
    X(TimeGetTimeSinceLevelLoad, "TessalyEngine.Time", "get_timeSinceLevelLoad", "()", float())                        \
    X(TimeGetDeltaTime, "TessalyEngine.Time", "get_deltaTime", "()", float())                                          \
    X(TimeGetUnscaledTime, "TessalyEngine.Time", "get_unscaledTime", "()", float())                                    \
    X(TimeGetUnscaledDeltaTime, "TessalyEngine.Time", "get_unscaledDeltaTime", "()", float())                          \
    X(TimeGetTimeScale, "TessalyEngine.Time", "get_timeScale", "()", float())                                          \
    X(TimeSetTimeScale, "TessalyEngine.Time", "set_timeScale", "(System.Single)", void(float))                         \
    X(TimeGetFrameCount, "TessalyEngine.Time", "get_frameCount", "()", int32_t())                                      \
    X(TimeGetRealtimeSinceStartup, "TessalyEngine.Time", "get_realtimeSinceStartup", "()", float())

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

#define TESSALY_APPLICATION_SERVICES_INTERNAL_CALLS(X)                                                                 \
    TESSALY_APPLICATION_INTERNAL_CALLS(X)                                                                              \
    TESSALY_CURSOR_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_DEBUG_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_DEBUG_LOG_HANDLER_INTERNAL_CALLS(X)                                                                        \
    TESSALY_GYROSCOPE_INTERNAL_CALLS(X)                                                                                \
    TESSALY_INPUT_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_PLAYER_PREFS_INTERNAL_CALLS(X)                                                                             \
    TESSALY_SCREEN_INTERNAL_CALLS(X)                                                                                   \
    TESSALY_SYSTEM_INFO_DEVICE_INTERNAL_CALLS(X)                                                                       \
    TESSALY_TIME_INTERNAL_CALLS(X)                                                                                     \
    TESSALY_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(X)
