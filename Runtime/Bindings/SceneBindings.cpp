#include "Runtime/Bindings/SceneBindings.h"

#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace scenebindingdetail
{
constexpr const char* kImage = "TessalyEngine.dll";
constexpr const char* kNamespace = "TessalyEngine.SceneManagement";
constexpr const char* kSceneManager = "SceneManager";

// Nothing to tell while the managed runtime is down or its engine assembly has no scene manager. An
// exception of a script's handler is logged by the invocation and goes no further.
void Deliver(ManagedInvocation& invocation)
{
    if (PravixManagerInstance() == nullptr || !invocation.method)
        return;
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void SceneLoaded(int32_t handle, int loadMode)
{
    TessalyEngine::SceneManagement::Scene scene{handle};
    ManagedInvocation invocation(kImage, kNamespace, kSceneManager, "Internal_SceneLoaded");
    invocation.AddStruct(&scene);
    invocation.AddEnum(loadMode);
    Deliver(invocation);
}

void SceneUnloaded(int32_t handle)
{
    TessalyEngine::SceneManagement::Scene scene{handle};
    ManagedInvocation invocation(kImage, kNamespace, kSceneManager, "Internal_SceneUnloaded");
    invocation.AddStruct(&scene);
    Deliver(invocation);
}

void ActiveSceneChanged(int32_t previousHandle, int32_t newHandle)
{
    TessalyEngine::SceneManagement::Scene previous{previousHandle};
    TessalyEngine::SceneManagement::Scene current{newHandle};
    ManagedInvocation invocation(kImage, kNamespace, kSceneManager, "Internal_ActiveSceneChanged");
    invocation.AddStruct(&previous);
    invocation.AddStruct(&current);
    Deliver(invocation);
}
} // namespace scenebindingdetail

pravix::String* SceneGetNameInternal(int32_t handle)
{
    RuntimeSceneManager* manager = RuntimeSceneManagerInstance();
    TessalyScene* scene = manager != nullptr && handle != 0 ? manager->FindSceneByHandle(handle) : nullptr;
    return scene != nullptr ? NewManagedString(scene->GetName().c_str()) : nullptr;
}

void SceneManagerGetActiveScene(TessalyEngine::SceneManagement::Scene* result)
{
    RuntimeSceneManager* manager = RuntimeSceneManagerInstance();
    TessalyScene* active = manager != nullptr ? manager->GetActiveScene() : nullptr;
    result->m_Handle = active != nullptr ? active->GetHandle() : 0;
}

pravix::Object* SceneManagerLoadSceneAsyncNameIndexInternal(pravix::String* name, int32_t buildIndex, bool additive,
                                                            bool mustCompleteNextFrame)
{
    LoadSceneOperation* operation =
        RequestSceneLoad(StringArgumentToUTF8(name).c_str(), buildIndex, additive, mustCompleteNextFrame);
    return NewManagedAsyncOperation(operation);
}

void InstallSceneScriptEvents()
{
    SceneScriptEvents events;
    events.sceneLoaded = &scenebindingdetail::SceneLoaded;
    events.sceneUnloaded = &scenebindingdetail::SceneUnloaded;
    events.activeSceneChanged = &scenebindingdetail::ActiveSceneChanged;
    SetSceneScriptEvents(events);
}
