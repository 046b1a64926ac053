#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/CallbackList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Scenes/LoadOperation.h"
#include "Runtime/Scenes/TessalyScene.h"
#include "Runtime/Serialize/AwakeQueue.h"

class RuntimeSceneManager;

enum LoadSceneMode : int32_t
{
    kLoadSceneSingle = 0,
    kLoadSceneAdditive = 1,
    kLoadSceneFirst = 2,
};

// What the loaded-scene callbacks receive beside the scene handle and the mode.
struct LoadSceneOperationData
{
    AwakeQueue* awakeQueue;
};

// Loads a scene file and its shared assets on the loading thread, then activates the scene on the
// main thread: single mode replaces the scenes loaded before, additive mode adds it beside them.
class LoadSceneOperation : public LoadOperation
{
public:
    LoadSceneOperation(TessalyScene& scene, std::string sceneFilePath, LoadSceneMode mode, bool mustCompleteNextFrame);
    ~LoadSceneOperation() override;

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    void ReportTimings(const OperationTimings& timings) override;
    void Perform() override;
    bool IntegrateTimeSliced(int budgetMilliseconds) override;
    void IntegrateMainThread() override;
    bool IsUrgent() const override { return m_MustCompleteNextFrame; }

    TessalyScene* GetScene() const { return m_Scene; }
    LoadSceneMode GetLoadMode() const { return m_LoadMode; }

private:
    void ActivateSingle();
    void ActivateAdditive();
    void AwakeScene();
    void SceneAwake();

    TessalyScene* m_Scene;
    std::string m_SceneFilePath;
    AwakeQueue m_AwakeQueue;
    LoadSceneMode m_LoadMode;
    std::atomic<bool> m_AllowSceneActivation{true};
    bool m_ExtraFrame = false;
    bool m_MustCompleteNextFrame;
};

// Every finished scene load's timings and its name (the scene's path), for the analytics service.
using SceneLoadTimingsCallbackList = FixedCallbackList<const OperationTimings*, const std::string&>;
SceneLoadTimingsCallbackList& SceneLoadTimingsCallbacks();

// Expands a scene's preload list into everything its assets need from the loaded asset bundles named
// (and theirs, recursively), ordered for reading. The asset bundle module sets it; without it a scene
// loads its preload list as it stands. Called on the loading thread.
using ScenePreloadExpander = void (*)(const std::vector<EngineString>& dependencyNames,
                                      dynamic_array<int32_t>& instanceIDs);
void SetScenePreloadExpander(ScenePreloadExpander expander);

// Queues the operation for a scene already in the loaded list; in single mode an unused-asset
// collection follows it. The caller holds the returned reference.
LoadSceneOperation* QueueLoadOperation(RuntimeSceneManager& manager, TessalyScene& scene,
                                       const std::string& sceneFilePath, LoadSceneMode mode,
                                       bool mustCompleteNextFrame);
LoadSceneOperation* CreateSceneLoadOperation(RuntimeSceneManager& manager, const std::string& scenePath,
                                             const std::string& sceneFilePath, const std::string& sharedAssetsPath,
                                             const SceneGUID& guid, int32_t buildIndex, LoadSceneMode mode,
                                             bool mustCompleteNextFrame, TessalyScene** scene);
// Loads and activates before returning.
TessalyScene* LoadSceneSynchronously(RuntimeSceneManager& manager, const std::string& scenePath,
                                     const std::string& sceneFilePath, const std::string& sharedAssetsPath,
                                     const SceneGUID& guid, int32_t buildIndex, LoadSceneMode mode);
