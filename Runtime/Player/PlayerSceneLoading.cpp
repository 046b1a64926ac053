#include "Runtime/Player/PlayerSceneLoading.h"

#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"

namespace playersceneloadingdetail
{
// Start-up asks only for the first build scene.
constexpr int32_t kFirstSceneBuildIndex = 0;

class PlayerSceneLoading : public SceneLoadingService
{
public:
    void CreateStartScene() override
    {
        if (RuntimeSceneManager* scenes = RuntimeSceneManagerInstance())
            scenes->CreateAndActivateEmptyScene();
    }
    void ClearPreviousRunScenes() override
    {
        if (RuntimeSceneManager* scenes = RuntimeSceneManagerInstance())
            scenes->UnloadLoadingScenes();
    }
    AsyncOperation* CreateSceneLoadOperation(const char* path, const char* sceneName, const char* sharedAssetsName,
                                             int mode) override
    {
        RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
        if (scenes == nullptr)
            return nullptr;
        return ::CreateSceneLoadOperation(*scenes, path, sceneName, sharedAssetsName, SceneGUID(),
                                          kFirstSceneBuildIndex, static_cast<LoadSceneMode>(mode), false, nullptr);
    }
    bool IsOperationDone(AsyncOperation& operation) override { return operation.IsDone(); }
    bool GetAllowSceneActivation(AsyncOperation& operation) override { return operation.GetAllowSceneActivation(); }
    void SetAllowSceneActivation(AsyncOperation& operation, bool allow) override
    {
        operation.SetAllowSceneActivation(allow);
    }
    void ReleaseOperation(AsyncOperation& operation) override { operation.Release(); }
    void IntegrateFinishedOperations() override { PreloadManagerInstance().UpdateMainThread(); }
    void WaitForOperation(AsyncOperation&) override { PreloadManagerInstance().WaitForAllOperations(); }
};

PlayerSceneLoading s_SceneLoading;
} // namespace playersceneloadingdetail

void RegisterPlayerSceneLoading()
{
    SetSceneLoadingService(&playersceneloadingdetail::s_SceneLoading);
}
