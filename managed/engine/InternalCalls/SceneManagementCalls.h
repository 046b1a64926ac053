#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
namespace SceneManagement
{
struct Scene;
} // namespace SceneManagement
} // namespace TessalyEngine

// TessalyEngine.SceneManagement.Scene and SceneManager
#define TESSALY_SCENE_MANAGEMENT_INTERNAL_CALLS(X)                                                                     \
    X(SceneGetNameInternal, "TessalyEngine.SceneManagement.Scene", "GetNameInternal", "(System.Int32)",                \
      pravix::String*(int32_t))                                                                                        \
    X(SceneManagerGetActiveScene, "TessalyEngine.SceneManagement.SceneManager", "INTERNAL_CALL_GetActiveScene",        \
      "(TessalyEngine.SceneManagement.Scene&)", void(TessalyEngine::SceneManagement::Scene*))                          \
    X(SceneManagerLoadSceneAsyncNameIndexInternal, "TessalyEngine.SceneManagement.SceneManager",                       \
      "LoadSceneAsyncNameIndexInternal", "(System.String,System.Int32,System.Boolean,System.Boolean)",                 \
      pravix::Object*(pravix::String*, int32_t, bool, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_SCENE_MANAGEMENT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
