#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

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

namespace TessalyEngine::InternalCalls
{
TESSALY_APPLICATION_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
