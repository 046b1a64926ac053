#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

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

namespace TessalyEngine::InternalCalls
{
TESSALY_PLAYER_PREFS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
