#include "Runtime/Scenes/RuntimeSceneManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Serialize/AwakeQueue.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Transform/TransformSceneService.h"

namespace scenemanagerdetail
{
// The hide-flags value that single-mode activation puts on the objects it keeps.
constexpr uint32_t kKeptHideFlag = 4;

RuntimeSceneManager* s_Instance = nullptr;
SceneScriptEvents s_ScriptEvents;

Object* FindLoaded(int32_t instanceID)
{
    return instanceID != 0 ? InstanceIDToObjectThreadSafe(instanceID, 0) : nullptr;
}

void RemoveFrom(std::vector<TessalyScene*>& scenes, TessalyScene& scene)
{
    const auto found = std::find(scenes.begin(), scenes.end(), &scene);
    if (found != scenes.end())
        scenes.erase(found);
}

void OnSceneLoaded(SceneHandle handle, LoadSceneOperationData*, int loadMode)
{
    if (s_ScriptEvents.sceneLoaded != nullptr)
        s_ScriptEvents.sceneLoaded(handle, loadMode);
}

void OnSceneUnloaded(SceneHandle handle)
{
    if (s_ScriptEvents.sceneUnloaded != nullptr)
        s_ScriptEvents.sceneUnloaded(handle);
}

void OnActiveSceneChanged(SceneHandle previous, SceneHandle current)
{
    if (s_ScriptEvents.activeSceneChanged != nullptr)
        s_ScriptEvents.activeSceneChanged(previous, current);
}
} // namespace scenemanagerdetail

RuntimeSceneManager::~RuntimeSceneManager()
{
    for (TessalyScene* scene : m_LoadingScenes)
        scene->Release();
    for (TessalyScene* scene : m_LoadedScenes)
        scene->Release();
}

TessalyScene* RuntimeSceneManager::FindSceneByHandle(int32_t handle) const
{
    for (TessalyScene* scene : m_LoadedScenes)
    {
        if (scene->GetHandle() == handle)
            return scene;
    }
    return nullptr;
}

TessalyScene* RuntimeSceneManager::GetActiveScene() const
{
    if (m_ActiveScene != nullptr)
        return m_ActiveScene;
    return GetIntegratingScene();
}

bool RuntimeSceneManager::SetActiveScene(TessalyScene& scene)
{
    if (scene.GetLoadState() != kSceneLoaded || m_ActiveScene == &scene)
        return false;
    TessalyScene* previous = m_ActiveScene;
    m_ActiveScene = &scene;
    InstallSceneManagers(scene);
    EngineCallbacks::Get().activeSceneChanged.Invoke(previous != nullptr ? previous->GetHandle() : 0,
                                                     scene.GetHandle());
    return true;
}

TessalyScene* RuntimeSceneManager::CreateScene(const std::string& path, const std::string& sharedAssetsPath,
                                               const SceneGUID& guid, int32_t buildIndex)
{
    TessalyScene* scene = NewTessalyScene(path, sharedAssetsPath, guid, buildIndex);
    m_LoadedScenes.push_back(scene);
    return scene;
}

bool RuntimeSceneManager::CreateAndActivateEmptyScene()
{
    TessalyScene* scene = CreateScene(std::string(), std::string(), SceneGUID(), -1);
    CreateSceneManagers(*scene, AwakeQueue(kMemTempAlloc));
    scene->SetLoadState(kSceneLoaded);
    return SetActiveScene(*scene);
}

bool RuntimeSceneManager::CanUnloadScene(const TessalyScene& scene) const
{
    if (std::find(m_LoadedScenes.begin(), m_LoadedScenes.end(), &scene) == m_LoadedScenes.end())
        return false;
    switch (scene.GetLoadState())
    {
    case kSceneNotLoaded:
        return true;
    case kSceneLoaded:
        break;
    default:
        return false;
    }
    const auto loaded = std::count_if(m_LoadedScenes.begin(), m_LoadedScenes.end(),
                                      [](const TessalyScene* s) { return s->GetLoadState() == kSceneLoaded; });
    if (loaded > 1)
        return true;
    WarningString(FormatToString("Unloading the last loaded scene %s(build index: %d), is not supported. Please use "
                                 "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to another scene.",
                                 scene.GetPath().c_str(), scene.GetBuildIndex())
                      .c_str());
    return false;
}

bool RuntimeSceneManager::UnloadScene(TessalyScene& scene)
{
    if (!CanUnloadScene(scene))
        return false;
    scene.SetLoadState(kSceneUnloading);
    UnloadSceneContents(scene);
    RemoveLoadedScene(scene);
    return true;
}

void RuntimeSceneManager::RemoveLoadedScene(TessalyScene& scene)
{
    const auto found = std::find(m_LoadedScenes.begin(), m_LoadedScenes.end(), &scene);
    if (found == m_LoadedScenes.end())
        return;
    m_LoadedScenes.erase(found);
    scene.Release();
}

void RuntimeSceneManager::UnloadSceneContents(TessalyScene& scene)
{
    if (m_ActiveScene == &scene)
    {
        for (TessalyScene* other : m_LoadedScenes)
        {
            if (other != &scene && other->GetLoadState() == kSceneLoaded)
            {
                SetActiveScene(*other);
                break;
            }
        }
        // With no other loaded scene nothing is active any more.
        if (m_ActiveScene == &scene)
            m_ActiveScene = nullptr;
    }
    // A snapshot of the roots: a root whose destruction is refused stays behind instead of being
    // destroyed again forever; it is detached with the rest below. A root transform of a damaged level
    // that names no game object goes by itself.
    std::vector<int32_t> roots;
    scene.ForEachRoot(
        [&roots](Transform& root)
        {
            GameObject* gameObject = root.GetGameObjectPtr();
            roots.push_back(gameObject != nullptr ? gameObject->GetInstanceID() : root.GetInstanceID());
        });
    for (int32_t instanceID : roots)
    {
        if (Object* gameObject = scenemanagerdetail::FindLoaded(instanceID))
            DestroyObjectChecked(gameObject, false);
    }
    while (scene.HasRoots())
        RemoveSceneRoot(*scene.FirstRoot());
    EngineCallbacks::Get().unloadingScene.Invoke(scene.GetHandle());
    DestroySceneManagers(scene);
    scene.SetLoadState(kSceneNotLoaded);
}

void RuntimeSceneManager::DestroySceneManagers(TessalyScene& scene)
{
    for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
    {
        const ManagerIndex index = static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i);
        if (Object* manager = scenemanagerdetail::FindLoaded(scene.GetSceneManagerID(index)))
            DestroyObjectChecked(manager, false);
        scene.SetSceneManagerID(index, 0);
    }
}

bool RuntimeSceneManager::MergeScenes(TessalyScene& source, TessalyScene& destination)
{
    std::vector<Transform*> roots;
    source.ForEachRoot([&roots](Transform& root) { roots.push_back(&root); });
    for (Transform* root : roots)
    {
        RemoveSceneRoot(*root);
        destination.AppendRoot(*root);
    }
    return UnloadScene(source);
}

bool RuntimeSceneManager::DontDestroyOnLoad(Object* object)
{
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr)
    {
        if (auto* component = dynamic_cast<Tessaly::Component*>(object))
            gameObject = component->GetGameObjectPtr();
    }
    Transform* transform = gameObject != nullptr ? dynamic_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    if (gameObject == nullptr || (transform != nullptr && transform->GetParent() != nullptr))
    {
        WarningString("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.");
        return false;
    }
    m_DontDestroyOnLoad.push_back(gameObject->GetInstanceID());
    if (transform != nullptr)
        RemoveSceneRoot(*transform);
    return true;
}

void RuntimeSceneManager::CollectDontDestroyOnLoad(std::set<int32_t>& instanceIDs)
{
    instanceIDs.clear();
    for (size_t i = 0; i < m_DontDestroyOnLoad.size();)
    {
        Object* object = scenemanagerdetail::FindLoaded(m_DontDestroyOnLoad[i]);
        if (object == nullptr)
        {
            m_DontDestroyOnLoad[i] = m_DontDestroyOnLoad.back();
            m_DontDestroyOnLoad.pop_back();
            continue;
        }
        CollectReferencedObjects(*object, instanceIDs);
        i++;
    }
}

void RuntimeSceneManager::PushIntegratingScene(TessalyScene& scene)
{
    m_IntegratingScenes.push_back(&scene);
}

void RuntimeSceneManager::PopIntegratingScene(TessalyScene& scene)
{
    if (m_IntegratingScenes.empty())
        return;
    TessalyScene* top = m_IntegratingScenes.back();
    top->SetLoadState(kSceneLoaded);
    const auto loading = std::find(m_LoadingScenes.begin(), m_LoadingScenes.end(), &scene);
    if (loading != m_LoadingScenes.end())
    {
        m_LoadingScenes.erase(loading);
        scene.Release();
    }
    m_IntegratingScenes.pop_back();
    if (m_ActiveScene == nullptr)
        SetActiveScene(*top);
}

void RuntimeSceneManager::AddLoadingScene(TessalyScene& scene)
{
    scene.AddReference();
    m_LoadingScenes.push_back(&scene);
}

void RuntimeSceneManager::CreateSceneManagers(TessalyScene& scene, const AwakeQueue& awakeQueue)
{
    const GameManagerTable& table = GetGameManagerTable();
    for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
        scene.SetSceneManagerID(static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i), 0);
    for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
    {
        const ManagerIndex index = static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i);
        const ClassTypeRecord* type = table.types[index];
        if (type == nullptr)
            continue;
        for (const AwakeQueue::Item& item : awakeQueue.Bucket(0))
        {
            if (item.type != type)
                continue;
            if (scenemanagerdetail::FindLoaded(scene.GetSceneManagerID(index)) != nullptr)
            {
                ErrorString(FormatToString("Multiple managers are loaded of type: %s", type->name).c_str());
                continue;
            }
            scene.SetSceneManagerID(index,
                                    dynamic_cast<LevelGameManager*>(item.object) != nullptr ? item.instanceID : 0);
        }
    }
    for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
    {
        const ManagerIndex index = static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i);
        const ClassTypeRecord* type = table.types[index];
        if (type == nullptr || scenemanagerdetail::FindLoaded(scene.GetSceneManagerID(index)) != nullptr)
            continue;
        Object* manager = Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->ResetToDefaults();
        manager->AwakeAfterLoad(kDidLoadFromCode);
        manager->SetName(type->name);
        scene.SetSceneManagerID(index, manager->GetInstanceID());
    }
}

void RuntimeSceneManager::InstallSceneManagers(TessalyScene& scene)
{
    for (int i = 0; i < TessalyScene::kSceneManagerCount; i++)
    {
        const ManagerIndex index = static_cast<ManagerIndex>(TessalyScene::kFirstSceneManager + i);
        if (Object* manager = scenemanagerdetail::FindLoaded(scene.GetSceneManagerID(index)))
            SetGameManagerByIndex(index, manager);
    }
}

void RuntimeSceneManager::UnloadPreviousScenes()
{
    const uint64_t start = MachAbsoluteTime();
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    Object::FindInstanceIDsOfType(GameObject::GetStaticTypeRecord(), gameObjects, false);
    std::vector<int32_t> doomed;
    for (int32_t instanceID : gameObjects)
    {
        Object* object = scenemanagerdetail::FindLoaded(instanceID);
        if (object != nullptr && !object->IsPersistent() &&
            (object->GetHideFlags() & scenemanagerdetail::kKeptHideFlag) == 0)
            doomed.push_back(instanceID);
    }
    for (int32_t instanceID : doomed)
    {
        auto* gameObject = dynamic_cast<GameObject*>(scenemanagerdetail::FindLoaded(instanceID));
        if (gameObject == nullptr)
            continue;
        auto* transform = dynamic_cast<Transform*>(gameObject->FindTransform());
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectChecked(gameObject, false);
    }
    for (int32_t instanceID : doomed)
    {
        if (Object* object = scenemanagerdetail::FindLoaded(instanceID))
            DestroyObjectChecked(object, false);
    }
    UnloadAllLoadedScenes();
    EngineCallbacks::Get().didUnloadScenes.Invoke();
    const double milliseconds = static_cast<double>(MachTicksToNanoseconds(MachAbsoluteTime() - start)) / 1e6;
    PrintToConsole("UnloadTime: %f ms\n", milliseconds);
}

void RuntimeSceneManager::UnloadAllLoadedScenes()
{
    for (TessalyScene* scene : m_LoadedScenes)
    {
        if (scene->GetLoadState() == kSceneLoaded)
            EngineCallbacks::Get().unloadingScene.Invoke(scene->GetHandle());
    }
    std::vector<TessalyScene*> kept;
    for (TessalyScene* scene : m_LoadedScenes)
    {
        if (scene->GetLoadState() == kSceneLoading)
        {
            kept.push_back(scene);
            continue;
        }
        if (scene->GetLoadState() == kSceneLoaded)
        {
            DestroySceneManagers(*scene);
            while (scene->HasRoots())
                RemoveSceneRoot(*scene->FirstRoot());
        }
        scene->Release();
    }
    m_LoadedScenes.swap(kept);
    m_ActiveScene = nullptr;
}

void RuntimeSceneManager::UnloadLoadingScenes()
{
    std::vector<TessalyScene*> loading;
    loading.swap(m_LoadingScenes);
    for (TessalyScene* scene : loading)
    {
        UnloadSceneContents(*scene);
        RemoveLoadedScene(*scene);
        scene->Release();
    }
}

void RuntimeSceneManager::CollectScenes(std::vector<TessalyScene*>& scenes) const
{
    for (TessalyScene* scene : m_LoadedScenes)
    {
        if (scene->GetLoadState() != kSceneNotLoaded)
            scenes.push_back(scene);
    }
}

void AddSceneRoot(TessalyScene& scene, Transform& transform)
{
    if (transform.GetSceneRootLink().previousNext != nullptr)
        return;
    scene.AppendRoot(transform);
}

void CreateRuntimeSceneManager()
{
    using namespace scenemanagerdetail;
    if (s_Instance != nullptr)
        return;
    s_Instance = new RuntimeSceneManager();
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Register(&OnSceneLoaded);
    callbacks.unloadingScene.Register(&OnSceneUnloaded);
    callbacks.activeSceneChanged.Register(&OnActiveSceneChanged);
}

void DestroyRuntimeSceneManager()
{
    using namespace scenemanagerdetail;
    if (s_Instance == nullptr)
        return;
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Unregister(&OnSceneLoaded);
    callbacks.unloadingScene.Unregister(&OnSceneUnloaded);
    callbacks.activeSceneChanged.Unregister(&OnActiveSceneChanged);
    delete s_Instance;
    s_Instance = nullptr;
}

RuntimeSceneManager* RuntimeSceneManagerInstance()
{
    return scenemanagerdetail::s_Instance;
}

void SetSceneScriptEvents(const SceneScriptEvents& events)
{
    scenemanagerdetail::s_ScriptEvents = events;
}

const SceneScriptEvents& GetSceneScriptEvents()
{
    return scenemanagerdetail::s_ScriptEvents;
}
