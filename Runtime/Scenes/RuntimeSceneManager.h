#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Scenes/TessalyScene.h"

class AwakeQueue;
class Object;

// The scenes of the running player: the loaded ones (in creation order, loading ones included), the
// loading ones, the active one, the ones whose activation is running, and the root game objects kept
// across scene changes. Main thread only.
class RuntimeSceneManager
{
public:
    RuntimeSceneManager() = default;
    // Drops the scenes it still holds.
    virtual ~RuntimeSceneManager();
    RuntimeSceneManager(const RuntimeSceneManager&) = delete;
    RuntimeSceneManager& operator=(const RuntimeSceneManager&) = delete;

    // Loaded scenes (loading ones too); null when none has the handle.
    virtual TessalyScene* FindSceneByHandle(int32_t handle) const;
    virtual bool MergeScenes(TessalyScene& source, TessalyScene& destination);

    // The active scene; while none is, the scene being activated; else null.
    TessalyScene* GetActiveScene() const;
    bool SetActiveScene(TessalyScene& scene);
    bool CreateAndActivateEmptyScene();
    // A new scene (one reference, held by the loaded list) appended to the loaded scenes.
    TessalyScene* CreateScene(const std::string& path, const std::string& sharedAssetsPath, const SceneGUID& guid,
                              int32_t buildIndex);
    bool UnloadScene(TessalyScene& scene);
    bool DontDestroyOnLoad(Object* object);

    // The kept root objects and everything they reference.
    void CollectDontDestroyOnLoad(std::set<int32_t>& instanceIDs);
    void PushIntegratingScene(TessalyScene& scene);
    void PopIntegratingScene(TessalyScene& scene);
    TessalyScene* GetIntegratingScene() const
    {
        return m_IntegratingScenes.empty() ? nullptr : m_IntegratingScenes.back();
    }
    void AddLoadingScene(TessalyScene& scene);
    void CreateSceneManagers(TessalyScene& scene, const AwakeQueue& awakeQueue);
    void InstallSceneManagers(TessalyScene& scene);
    // Destroys every game object that is neither persistent nor marked as kept, then unloads every
    // loaded scene.
    void UnloadPreviousScenes();
    void UnloadAllLoadedScenes();
    void UnloadLoadingScenes();
    // Every loaded scene whose load state is not 0, in list order.
    void CollectScenes(std::vector<TessalyScene*>& scenes) const;

    const std::vector<TessalyScene*>& GetLoadedScenes() const { return m_LoadedScenes; }
    const std::vector<TessalyScene*>& GetLoadingScenes() const { return m_LoadingScenes; }
    const std::vector<int32_t>& GetDontDestroyOnLoadList() const { return m_DontDestroyOnLoad; }

private:
    bool CanUnloadScene(const TessalyScene& scene) const;
    void UnloadSceneContents(TessalyScene& scene);
    void DestroySceneManagers(TessalyScene& scene);
    void RemoveLoadedScene(TessalyScene& scene);

    std::vector<TessalyScene*> m_LoadedScenes;
    std::vector<TessalyScene*> m_LoadingScenes;
    TessalyScene* m_ActiveScene = nullptr;
    std::vector<TessalyScene*> m_IntegratingScenes;
    std::vector<int32_t> m_DontDestroyOnLoad;
};

void CreateRuntimeSceneManager();
void DestroyRuntimeSceneManager();
// Null outside CreateRuntimeSceneManager and DestroyRuntimeSceneManager.
RuntimeSceneManager* RuntimeSceneManagerInstance();

// Links the transform at the end of the scene's root list unless it is in one already.
void AddSceneRoot(TessalyScene& scene, Transform& transform);

// What the scene manager tells scripts: a scene loaded (with its load mode), unloaded, or a change of
// the active scene (handle 0 for none). The scripting bridge's calls are not built yet; each event
// does nothing while its function is unset.
struct SceneScriptEvents
{
    void (*sceneLoaded)(int32_t sceneHandle, int loadMode) = nullptr;
    void (*sceneUnloaded)(int32_t sceneHandle) = nullptr;
    void (*activeSceneChanged)(int32_t previousHandle, int32_t newHandle) = nullptr;
};
void SetSceneScriptEvents(const SceneScriptEvents& events);
const SceneScriptEvents& GetSceneScriptEvents();
