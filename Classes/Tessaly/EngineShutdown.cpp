#include "Classes/Tessaly/EngineShutdown.h"

#include "Classes/Display/DisplayManager.h"
#include "Classes/Input/TouchQueue.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Player/EngineInitRuntime.h"
#include "Runtime/Player/Glue/RenderLoopCachedObjects.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transform/Transform.h"

namespace engineshutdowndetail
{
constexpr uint32_t kHideFlagDontSave = 4;
bool s_PlayerCleanedUp = false;

bool IsRootGameObject(Object& object)
{
    Tessaly::Component* transform = static_cast<GameObject&>(object).FindTransform();
    return transform == nullptr || static_cast<Transform*>(transform)->GetParent() == nullptr;
}

bool IsGameManager(Object& object)
{
    return object.IsDerivedFrom(*GameManager::GetStaticTypeRecord());
}

// A component goes with its game object (the object model refuses to take a Transform alone), which
// takes its children with it.
void DestroyObjectNow(Object& object)
{
    if (object.IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
    {
        if (GameObject* gameObject = static_cast<Tessaly::Component&>(object).GetGameObjectPtr())
        {
            DestroyObjectChecked(gameObject, true);
            return;
        }
    }
    DestroyObjectChecked(&object, true);
}

// One pass: the ids are collected first and every object is looked up again before it goes, so the
// objects an earlier destruction of the pass took with it are skipped.
template <class Filter> void DestroyPass(const ClassTypeRecord* type, Filter filter)
{
    dynamic_array<int32_t> instanceIDs;
    Object::FindInstanceIDsOfType(type, instanceIDs, true);
    for (int32_t instanceID : instanceIDs)
    {
        // Only registered objects: the ids are of registered objects, and a running load's queue is not
        // asked, since loading takes the queue's lock before the registry's and this holds the registry.
        Object* object = FindLiveObject(instanceID);
        if (object != nullptr && filter(*object))
            DestroyObjectNow(*object);
    }
}

// A load holds the persistent manager's lock and takes the registry's inside it; the tear-down takes
// them in that order too, which also keeps a loading thread from bringing objects in between passes.
class LoadOrderLock
{
public:
    LoadOrderLock() : m_Persistent(PersistentManagerInstance())
    {
        if (m_Persistent != nullptr)
            m_Persistent->Lock();
        LockObjectRegistry();
    }
    ~LoadOrderLock()
    {
        UnlockObjectRegistry();
        if (m_Persistent != nullptr)
            m_Persistent->Unlock();
    }
    LoadOrderLock(const LoadOrderLock&) = delete;
    LoadOrderLock& operator=(const LoadOrderLock&) = delete;

private:
    PersistentManager* m_Persistent;
};

void DestroyManagersFromTheTop()
{
    PersistentManagerService* persistent = GetPersistentManagerService();
    for (int i = kManagerCount - 1; i >= 1; i--)
    {
        const auto index = static_cast<ManagerIndex>(i);
        Object* manager = GameManagerByIndex(index);
        if (manager == nullptr)
            continue;
        if (persistent != nullptr)
            persistent->ForgetInstanceID(manager->GetInstanceID(), false);
        DestroyObjectChecked(manager, true);
        SetGameManagerByIndex(index, nullptr);
    }
}
} // namespace engineshutdowndetail

void DestroyAllObjectsOnQuit()
{
    using namespace engineshutdowndetail;
    EngineCallbacks::Get().destroyingRemainingObjects.Invoke();

    const ClassTypeRecord* gameObjectType = GameObject::GetStaticTypeRecord();
    DestroyPass(gameObjectType,
                [](Object& object) {
                    return !object.IsPersistent() && (object.GetHideFlags() & kHideFlagDontSave) == 0 &&
                           IsRootGameObject(object);
                });
    DestroyPass(gameObjectType, [](Object& object) { return !object.IsPersistent() && IsRootGameObject(object); });

    LoadOrderLock lock;
    const ClassTypeRecord* anyType = Object::GetStaticTypeRecord();
    DestroyPass(anyType, [](Object& object)
                { return !IsGameManager(object) && (object.GetHideFlags() & kHideFlagDontSave) == 0; });
    EngineCallbacks::Get().destroyedGameObjects.Invoke();
    DestroyPass(anyType, [](Object& object) { return !IsGameManager(object); });
    DestroyManagersFromTheTop();
    DestroyPass(anyType, [](Object&) { return true; });
}

void CleanupEngine()
{
    if (GfxDevice* device = GfxDeviceInstance())
        device->FinishRendering();
    DestroyAllObjectsOnQuit();

    GetMessageRegistry().Clear();
    GetTypeRegistry().CallStaticCleanups();
    ModuleCallbackRegistry& modules = ModuleCallbackRegistry::Global();
    modules.InitializeOnce();
    modules.CleanupModules();
    ReleaseRenderLoopCachedObjects();
    DestroyTemporaryRenderTexturePool();
    CleanupEngineGraphics();

    StopBatchDeleteObjects();
    if (ResourceWorkerService* workers = GetResourceWorkerService())
        workers->ShutdownBackgroundWorkers();
    ReleaseScreenManager();
}

bool PlayerCleanup(bool quitting)
{
    SetPlayerPauseState(kPlayerPausedToBackground);
    if (!RequestPlayerQuit(quitting))
    {
        SetPlayerPauseState(kPlayerRunning);
        return false;
    }
    EngineCallbacks::Get().playerQuitting.Invoke();
    PlayerPrefsSave();
    CleanupEngine();

    CleanupScriptingRuntime();
    StopJobSystem();
    EngineShutdownInput();
    CleanupPersistentManager();
    return true;
}

void EngineCleanupPlayer()
{
    if (engineshutdowndetail::s_PlayerCleanedUp)
        return;
    engineshutdowndetail::s_PlayerCleanedUp = true;

    RemoveResourceCatalogHandler();
    PlayerCleanup(true);
    // The shell's services registered these at launch on the engine's heap, which ends below.
    pravix::UnregisterAllInternalCalls();
    DisplayManagerReleaseEngineSurfaces();
    if (HasGfxDevice())
        DestroyGfxDevice();
    CleanupRuntimeCore();
}
