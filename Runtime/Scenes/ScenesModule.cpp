#include "Runtime/Scenes/ScenesModule.h"

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Scenes/AsyncReadManager.h"
#include "Runtime/Scenes/AsyncUploadReads.h"
#include "Runtime/Scenes/NativePluginRegistry.h"
#include "Runtime/Scenes/PluginInterfaceRegistry.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/ScreenshotCapture.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Transform/TransformSceneService.h"

namespace scenesmoduledetail
{
// Where transforms find the scene for a new root.
class SceneRoots : public TransformSceneService
{
public:
    TessalyScene* GetSceneForNewRoots() override
    {
        RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
        return scenes != nullptr ? scenes->GetActiveScene() : nullptr;
    }
    TessalyScene* GetLoadingScene() override
    {
        RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
        return scenes != nullptr ? scenes->GetIntegratingScene() : nullptr;
    }
    void AddSceneRoot(TessalyScene& scene, Transform& transform) override { ::AddSceneRoot(scene, transform); }
};

SceneRoots s_SceneRoots;

// A quit stops the loading thread, then unloads every scene.
class ScenesShutdown : public SceneShutdownService
{
public:
    void StopPreloading() override { StopPreloadManager(); }
    void UnloadAllScenes() override
    {
        if (RuntimeSceneManager* scenes = RuntimeSceneManagerInstance())
            scenes->UnloadAllLoadedScenes();
    }
};

ScenesShutdown s_ScenesShutdown;

// At player clean-up: what the loading thread took is completed, what it never took is dropped.
void StopLoading()
{
    StopPreloadManager();
    if (RuntimeSceneManager* scenes = RuntimeSceneManagerInstance())
        scenes->UnloadLoadingScenes();
}

// After the player's clean-up nothing reads any more, and a screenshot still being stored writes its file
// to the end first.
void CleanupScenesModule()
{
    DestroyPreloadManager();
    UnregisterAsyncUploadReads();
    DestroyAsyncReadManager();
    JoinScreenshotStoreThread();
    DestroyRuntimeSceneManager();
    DestroyBuiltinResourceList();
    DestroyPluginInterfaceRegistry();
}

// The scene managers of every loaded scene stay while their scene does.
void MarkLoadedSceneManagers(UnusedAssetMarkContext& context)
{
    RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    if (scenes == nullptr)
        return;
    for (TessalyScene* scene : scenes->GetLoadedScenes())
    {
        for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
            GenericSlowGarbageCollector::MarkInstanceID(
                scene->GetSceneManagerID(static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i)), context);
    }
}
} // namespace scenesmoduledetail

void RegisterScenesModule()
{
    CreateBuiltinResourceList();
    CreateRuntimeSceneManager();
    CreateAsyncReadManager();
    RegisterAsyncUploadReads();
    ResourceManager::RegisterObjectClass();
    RegisterNativePluginRenderEvents();
    RegisterNativePluginDeviceEvents();
    CreatePluginInterfaceRegistry();
    SetTransformSceneService(&scenesmoduledetail::s_SceneRoots);
    SetSceneShutdownService(&scenesmoduledetail::s_ScenesShutdown);
    EngineCallbacks::Get().playerQuitting.Register(&scenesmoduledetail::StopLoading);
    EngineCallbacks::Get().unusedAssetRoots.Register(&scenesmoduledetail::MarkLoadedSceneManagers);
    EngineCallbacks::Get().unusedAssetRoots.Register(&MarkAssetReferenceStorage);
    SetUnusedAssetCollector(&CollectUnusedAssets);
}

TESSALY_MODULE_REGISTRATION(tessaly_scenes, &RegisterScenesModule, &scenesmoduledetail::CleanupScenesModule);
