#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/SceneManagement/Scene.h"

// The native side of TessalyEngine.SceneManagement.Scene and SceneManager.

// Null when the scene manager has no scene of the handle.
pravix::String* SceneGetNameInternal(int32_t handle);
// Handle 0 when no scene is active.
void SceneManagerGetActiveScene(TessalyEngine::SceneManagement::Scene* result);
// Null, after the scene request's report, for a scene the build does not list.
pravix::Object* SceneManagerLoadSceneAsyncNameIndexInternal(pravix::String* name, int32_t buildIndex, bool additive,
                                                            bool mustCompleteNextFrame);

// Lets the scene manager tell scripts of loaded, unloaded and newly active scenes.
void InstallSceneScriptEvents();
