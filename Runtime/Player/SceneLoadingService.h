#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class AsyncOperation;

// What start-up and the player loop need of the scene manager and the preload manager. The player's
// scene module fills it at start-up; while none is registered there is no scene to load: start-up loads
// no first scene and the loop's preload step does nothing. Main thread only.
class SceneLoadingService
{
public:
    virtual ~SceneLoadingService() = default;

    // The scene manager's empty start scene, made the active scene.
    virtual void CreateStartScene() = 0;
    // Empties the list the scene manager keeps of scenes loaded by the previous run.
    virtual void ClearPreviousRunScenes() = 0;
    // A single-mode (2) scene load; the operation is held by the caller until ReleaseOperation.
    virtual AsyncOperation* CreateSceneLoadOperation(const char* path, const char* sceneName,
                                                     const char* sharedAssetsName, int mode) = 0;
    virtual bool IsOperationDone(AsyncOperation& operation) = 0;
    virtual bool GetAllowSceneActivation(AsyncOperation& operation) = 0;
    virtual void SetAllowSceneActivation(AsyncOperation& operation, bool allow) = 0;
    virtual void ReleaseOperation(AsyncOperation& operation) = 0;

    // The preload manager: integrates finished load operations on the main thread; waits for one,
    // integrating, until it is done.
    virtual void IntegrateFinishedOperations() = 0;
    virtual void WaitForOperation(AsyncOperation& operation) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetSceneLoadingService(SceneLoadingService* service)
{
    ModuleServiceSlot<SceneLoadingService>::Set(service);
}
inline SceneLoadingService* GetSceneLoadingService()
{
    return ModuleServiceSlot<SceneLoadingService>::Get();
}
