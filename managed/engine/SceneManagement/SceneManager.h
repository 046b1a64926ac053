#pragma once
#include <cstdint>

#include "managed/engine/AsyncOperation.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/SceneManagement/Scene.h"

namespace TessalyEngine::SceneManagement
{
// TessalyEngine.SceneManagement.SceneManager: scene loads by name or build index, and what the engine
// tells scripts about scenes. The engine calls the three Internal_ members by name on the main thread.
class SceneManager : public pravix::Object
{
    PRAVIX_OBJECT(SceneManager, pravix::Object)
public:
    using SceneLoadedAction = EventAction<Scene, LoadSceneMode>;
    using SceneUnloadedAction = EventAction<Scene>;
    using ActiveSceneChangedAction = EventAction<Scene, Scene>;

    static Scene GetActiveScene();
    // Loads by the next frame; a scene the build does not list is reported and loads nothing.
    static void LoadScene(pravix::String* sceneName, LoadSceneMode mode = kLoadSceneModeSingle);
    static void LoadScene(int32_t buildIndex, LoadSceneMode mode = kLoadSceneModeSingle);
    // Loads in the background; null, after the report, for a scene the build does not list.
    static AsyncOperation* LoadSceneAsync(pravix::String* sceneName, LoadSceneMode mode = kLoadSceneModeSingle);
    static AsyncOperation* LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode = kLoadSceneModeSingle);

    // Subscriptions, each combined or removed without a lock.
    static void AddSceneLoaded(SceneLoadedAction* action);
    static void RemoveSceneLoaded(SceneLoadedAction* action);
    static void AddSceneUnloaded(SceneUnloadedAction* action);
    static void RemoveSceneUnloaded(SceneUnloadedAction* action);
    static void AddActiveSceneChanged(ActiveSceneChangedAction* action);
    static void RemoveActiveSceneChanged(ActiveSceneChangedAction* action);

    PRAVIX_STATIC_MESSAGE(void, Internal_SceneLoaded, Scene scene, LoadSceneMode mode);
    PRAVIX_STATIC_MESSAGE(void, Internal_SceneUnloaded, Scene scene);
    PRAVIX_STATIC_MESSAGE(void, Internal_ActiveSceneChanged, Scene previous, Scene current);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static AsyncOperation* Load(pravix::String* sceneName, int32_t buildIndex, LoadSceneMode mode,
                                bool mustCompleteNextFrame);

    static inline pravix::Ref<SceneLoadedAction> sceneLoaded;
    static inline pravix::Ref<SceneUnloadedAction> sceneUnloaded;
    static inline pravix::Ref<ActiveSceneChangedAction> activeSceneChanged;
};
} // namespace TessalyEngine::SceneManagement
