#include "Runtime/Scenes/LoadSceneOperation.h"

#include <atomic>
#include <set>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Time/TimeManager.h"

namespace loadscenedetail
{
// Asset classes integrated as they load; every other kept scene object is awoken at activation.
constexpr const char* kAssetClasses[] = {"Material", "Sprite", "AnimationClip", "Texture", "Mesh"};
constexpr uint32_t kKeptHideFlag = 4;
// Scene objects get fresh instance ids instead of the file's mapping.
constexpr uint32_t kLoadAsSceneObjects = 1;

bool IsAsset(const ClassTypeRecord* type)
{
    if (type == nullptr)
        return false;
    for (const char* name : kAssetClasses)
    {
        const ClassTypeRecord* base = FindTypeByName(name);
        if (base != nullptr && IsDerivedFrom(*type, *base))
            return true;
    }
    return false;
}

bool IsGlobalManager(const ClassTypeRecord* type)
{
    return type != nullptr && IsDerivedFrom(*type, *GlobalGameManager::GetStaticTypeRecord());
}

SceneLoadTimingsCallbackList s_TimingsCallbacks;
std::atomic<ScenePreloadExpander> s_PreloadExpander{nullptr};

// A file of a loaded asset bundle stays open for the bundle; any other is closed once read.
void UnloadUnlessBundleStream(PersistentManager& persistent, const std::string& path)
{
    if (!persistent.IsNamedStreamLoaded(path.c_str()))
        persistent.UnloadStream(path.c_str(), false);
}
} // namespace loadscenedetail

void SetScenePreloadExpander(ScenePreloadExpander expander)
{
    loadscenedetail::s_PreloadExpander.store(expander);
}

SceneLoadTimingsCallbackList& SceneLoadTimingsCallbacks()
{
    return loadscenedetail::s_TimingsCallbacks;
}

// The scene's path names the timings: the operation has no file path of its own.
LoadSceneOperation::LoadSceneOperation(TessalyScene& scene, std::string sceneFilePath, LoadSceneMode mode,
                                       bool mustCompleteNextFrame)
    : LoadOperation(scene.GetPath()), m_Scene(&scene), m_SceneFilePath(std::move(sceneFilePath)),
      m_AwakeQueue(kMemSerialization), m_LoadMode(mode), m_MustCompleteNextFrame(mustCompleteNextFrame)
{
    scene.AddReference();
}

LoadSceneOperation::~LoadSceneOperation()
{
    if (m_Scene != nullptr)
        m_Scene->Release();
}

void LoadSceneOperation::ReportTimings(const OperationTimings& timings)
{
    const std::string name = GetDebugName();
    loadscenedetail::s_TimingsCallbacks.Invoke(&timings, name);
}

void LoadSceneOperation::Perform()
{
    PersistentManager& persistent = *PersistentManagerInstance();
    const std::string& sharedAssetsPath = m_Scene->GetSharedAssetsPath();
    dynamic_array<int32_t> preload(kMemTempAlloc);
    if (!sharedAssetsPath.empty())
    {
        const int32_t preloadID = persistent.GetInstanceIDFromPathAndFileID(sharedAssetsPath.c_str(), 1);
        // A lookup, never a load through the registry: that would check and awaken the object, and all
        // that is queued with it, on this thread. Read here, it is integrated on the main thread.
        Object* object = InstanceIDToObjectThreadSafe(preloadID, kInstanceIDToObjectLocked);
        if (object == nullptr && preloadID != 0)
        {
            persistent.LoadObjectsThreaded(&preloadID, 1);
            object = persistent.FindQueuedObject(preloadID, true);
        }
        if (const auto* preloadData = dynamic_cast<const PreloadData*>(object))
        {
            preloadData->GetAssetInstanceIDs(preload);
            if (ScenePreloadExpander expand = loadscenedetail::s_PreloadExpander.load())
                expand(preloadData->m_Dependencies, preload);
        }
    }

    const std::string error = persistent.GetLoadError(m_SceneFilePath.c_str());
    if (!error.empty())
        ErrorString(error.c_str());

    persistent.Lock();
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    std::vector<const ClassTypeRecord*> types;
    persistent.CollectPathIDsAndTypes(m_SceneFilePath.c_str(), pathIDs, types);
    dynamic_array<int64_t> kept(kMemTempAlloc);
    std::vector<size_t> awakePositions;
    for (size_t i = 0; i < pathIDs.size(); i++)
    {
        if (loadscenedetail::IsGlobalManager(types[i]))
            continue;
        if (!loadscenedetail::IsAsset(types[i]))
            awakePositions.push_back(kept.size());
        kept.push_back(pathIDs[i]);
    }

    LoadProgress progress;
    InitializeProgress(progress, static_cast<float>(kept.size() + preload.size()));
    persistent.LoadObjectsThreaded(preload.data(), preload.size(), &progress);
    preload = dynamic_array<int32_t>(kMemTempAlloc);
    dynamic_array<int32_t> loaded(kMemTempAlloc);
    if (!sharedAssetsPath.empty())
        persistent.LoadFileCompletelyThreaded(sharedAssetsPath.c_str(), nullptr, loaded, -1, 0, &progress);
    QueueAwaitingIntegration();

    persistent.LoadFileCompletelyThreaded(m_SceneFilePath.c_str(), kept.data(), loaded, static_cast<int>(kept.size()),
                                          loadscenedetail::kLoadAsSceneObjects, &progress);
    dynamic_array<int32_t> awake(kMemTempAlloc);
    awake.reserve(awakePositions.size());
    for (size_t position : awakePositions)
    {
        if (position < loaded.size() && loaded[position] != 0)
            awake.push_back(loaded[position]);
    }
    persistent.IntegrateObjects(awake.data(), awake.size(), m_AwakeQueue);
    QueueAwaitingIntegration();

    loadscenedetail::UnloadUnlessBundleStream(persistent, m_SceneFilePath);
    if (!sharedAssetsPath.empty())
        loadscenedetail::UnloadUnlessBundleStream(persistent, sharedAssetsPath);
    persistent.Unlock();
    SetProgress(kLoadProgressFactor);
}

bool LoadSceneOperation::IntegrateTimeSliced(int budgetMilliseconds)
{
    if (!LoadOperation::IntegrateTimeSliced(budgetMilliseconds))
        return false;
    // Activation waits one more call after the queues ran dry behind the finished load.
    if (!m_ExtraFrame && GetState() == kOperationPerformed)
    {
        m_ExtraFrame = true;
        return false;
    }
    return true;
}

void LoadSceneOperation::IntegrateMainThread()
{
    RuntimeSceneManager& manager = *RuntimeSceneManagerInstance();
    manager.PushIntegratingScene(*m_Scene);
    FreeIntegrationQueues();
    switch (m_LoadMode)
    {
    case kLoadSceneAdditive:
        ActivateAdditive();
        break;
    case kLoadSceneFirst:
        ActivateSingle();
        if (Object* physics = GameManagerByIndex(kPhysicsManager))
            physics->AwakeAfterLoad(kDidLoadFromCode);
        break;
    default:
        ActivateSingle();
        break;
    }
    manager.PopIntegratingScene(*m_Scene);
    m_Scene->Release();
    m_Scene = nullptr;
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
}

void LoadSceneOperation::ActivateSingle()
{
    RuntimeSceneManager& manager = *RuntimeSceneManagerInstance();
    std::set<int32_t> keptIDs;
    manager.CollectDontDestroyOnLoad(keptIDs);
    std::vector<int32_t> marked;
    for (int32_t instanceID : keptIDs)
    {
        Object* object = InstanceIDToObjectThreadSafe(instanceID, 0);
        if (object == nullptr || (object->GetHideFlags() & loadscenedetail::kKeptHideFlag) != 0)
            continue;
        object->SetHideFlags(object->GetHideFlags() | loadscenedetail::kKeptHideFlag);
        marked.push_back(instanceID);
    }
    manager.UnloadPreviousScenes();
    for (int32_t instanceID : marked)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceID, 0))
            object->SetHideFlags(object->GetHideFlags() & ~loadscenedetail::kKeptHideFlag);
    }
    AwakeScene();
    if (m_LoadMode != kLoadSceneFirst)
    {
        MessageData data;
        data.value = m_Scene->GetBuildIndex();
        SendMessageToAllGameObjects(kOnLevelWasLoaded, &data);
    }
    EngineCallbacks::Get().didLoadScene.Invoke();
    if (TimeManager* time = GetTimeManager())
        time->DidFinishLoadingLevel();
}

void LoadSceneOperation::ActivateAdditive()
{
    m_AwakeQueue.RegisterObjects();
    SceneAwake();
}

void LoadSceneOperation::AwakeScene()
{
    m_AwakeQueue.RegisterObjects();
    SceneAwake();
}

void LoadSceneOperation::SceneAwake()
{
    RuntimeSceneManager& manager = *RuntimeSceneManagerInstance();
    manager.CreateSceneManagers(*m_Scene, m_AwakeQueue);
    if (m_LoadMode != kLoadSceneAdditive)
        manager.InstallSceneManagers(*m_Scene);
    LoadSceneOperationData data{&m_AwakeQueue};
    EngineCallbacks::Get().integratingScene.Invoke(m_Scene->GetHandle(), &data, m_LoadMode);
    // Loaded objects are checked before any of them awakes: a damaged file's hierarchy and component
    // lists are repaired here, so that neither the awakes nor the later unload follow a broken link.
    m_AwakeQueue.AwakeForActivation(kDidLoadThreaded, true);
    EngineCallbacks::Get().integratedScene.Invoke(m_Scene->GetHandle(), &data, m_LoadMode);
}

LoadSceneOperation* QueueLoadOperation(RuntimeSceneManager& manager, TessalyScene& scene,
                                       const std::string& sceneFilePath, LoadSceneMode mode, bool mustCompleteNextFrame)
{
    auto* operation =
        PreloadManagerOperation::Create<LoadSceneOperation>(scene, sceneFilePath, mode, mustCompleteNextFrame);
    scene.SetLoadState(kSceneLoading);
    manager.AddLoadingScene(scene);
    PreloadManagerInstance().AddToQueue(*operation);
    if (mode == kLoadSceneSingle)
        CreateUnloadUnusedAssetsOperation(true)->Release();
    return operation;
}

LoadSceneOperation* CreateSceneLoadOperation(RuntimeSceneManager& manager, const std::string& scenePath,
                                             const std::string& sceneFilePath, const std::string& sharedAssetsPath,
                                             const SceneGUID& guid, int32_t buildIndex, LoadSceneMode mode,
                                             bool mustCompleteNextFrame, TessalyScene** scene)
{
    TessalyScene* created = manager.CreateScene(scenePath, sharedAssetsPath, guid, buildIndex);
    if (scene != nullptr)
        *scene = created;
    return QueueLoadOperation(manager, *created, sceneFilePath, mode, mustCompleteNextFrame);
}

TessalyScene* LoadSceneSynchronously(RuntimeSceneManager& manager, const std::string& scenePath,
                                     const std::string& sceneFilePath, const std::string& sharedAssetsPath,
                                     const SceneGUID& guid, int32_t buildIndex, LoadSceneMode mode)
{
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = CreateSceneLoadOperation(manager, scenePath, sceneFilePath, sharedAssetsPath, guid,
                                                             buildIndex, mode, false, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    operation->Release();
    return scene;
}
