#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/InternalCalls/SceneManagementCalls.h"

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SceneManagement::Scene, "TessalyEngine.SceneManagement", "Scene") {}
ENGINE_ENUM_NAMED(TessalyEngine::SceneManagement::LoadSceneMode, "TessalyEngine.SceneManagement", "LoadSceneMode")
{
    c.Literal("Single", TessalyEngine::SceneManagement::kLoadSceneModeSingle);
    c.Literal("Additive", TessalyEngine::SceneManagement::kLoadSceneModeAdditive);
}
ENGINE_CLASS_NAMED(TessalyEngine::SceneManagement::SceneManager, pravix::Object, "TessalyEngine.SceneManagement",
                   "SceneManager")
{
    using TessalyEngine::SceneManagement::SceneManager;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("sceneLoaded", &SceneManager::sceneLoaded, pravix::kFieldPrivate);
    c.StaticField("sceneUnloaded", &SceneManager::sceneUnloaded, pravix::kFieldPrivate);
    c.StaticField("activeSceneChanged", &SceneManager::activeSceneChanged, pravix::kFieldPrivate);
}

namespace TessalyEngine::SceneManagement
{
namespace scenemanagerdetail
{
template <class D> void Combine(pravix::Ref<D>& field, D* action)
{
    D* current;
    do
        current = field.Get();
    while (pravix::CompareExchange(field, D::Combine(current, action), current) != current);
}

template <class D> void Remove(pravix::Ref<D>& field, D* action)
{
    D* current;
    do
        current = field.Get();
    while (pravix::CompareExchange(field, D::Remove(current, action), current) != current);
}
} // namespace scenemanagerdetail

pravix::String* Scene::GetName() const
{
    return InternalCalls::SceneGetNameInternal(m_Handle);
}

bool Scene::EqualsObject(pravix::Object* other) const
{
    if (other == nullptr || other->GetClass() != pravix::ClassOf<Scene>())
        return false;
    return pravix::Unbox<Scene>(other).m_Handle == m_Handle;
}

Scene SceneManager::GetActiveScene()
{
    Scene scene;
    InternalCalls::SceneManagerGetActiveScene(&scene);
    return scene;
}

AsyncOperation* SceneManager::Load(pravix::String* sceneName, int32_t buildIndex, LoadSceneMode mode,
                                   bool mustCompleteNextFrame)
{
    return static_cast<AsyncOperation*>(InternalCalls::SceneManagerLoadSceneAsyncNameIndexInternal(
        sceneName, buildIndex, mode == kLoadSceneModeAdditive, mustCompleteNextFrame));
}

void SceneManager::LoadScene(pravix::String* sceneName, LoadSceneMode mode)
{
    Load(sceneName, -1, mode, true);
}

void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode)
{
    Load(nullptr, buildIndex, mode, true);
}

AsyncOperation* SceneManager::LoadSceneAsync(pravix::String* sceneName, LoadSceneMode mode)
{
    return Load(sceneName, -1, mode, false);
}

AsyncOperation* SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode)
{
    return Load(nullptr, buildIndex, mode, false);
}

void SceneManager::AddSceneLoaded(SceneLoadedAction* action)
{
    scenemanagerdetail::Combine(sceneLoaded, action);
}

void SceneManager::RemoveSceneLoaded(SceneLoadedAction* action)
{
    scenemanagerdetail::Remove(sceneLoaded, action);
}

void SceneManager::AddSceneUnloaded(SceneUnloadedAction* action)
{
    scenemanagerdetail::Combine(sceneUnloaded, action);
}

void SceneManager::RemoveSceneUnloaded(SceneUnloadedAction* action)
{
    scenemanagerdetail::Remove(sceneUnloaded, action);
}

void SceneManager::AddActiveSceneChanged(ActiveSceneChangedAction* action)
{
    scenemanagerdetail::Combine(activeSceneChanged, action);
}

void SceneManager::RemoveActiveSceneChanged(ActiveSceneChangedAction* action)
{
    scenemanagerdetail::Remove(activeSceneChanged, action);
}

void SceneManager::Internal_SceneLoaded(Scene scene, LoadSceneMode mode)
{
    if (SceneLoadedAction* handlers = sceneLoaded)
        handlers->Invoke(scene, mode);
}

void SceneManager::Internal_SceneUnloaded(Scene scene)
{
    if (SceneUnloadedAction* handlers = sceneUnloaded)
        handlers->Invoke(scene);
}

void SceneManager::Internal_ActiveSceneChanged(Scene previous, Scene current)
{
    if (ActiveSceneChangedAction* handlers = activeSceneChanged)
        handlers->Invoke(previous, current);
}
} // namespace TessalyEngine::SceneManagement
