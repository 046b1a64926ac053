#include "tools/SceneObjectsFuzzLevel.h"

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace sceneobjectsfuzz
{
namespace
{
constexpr int32_t kLevelIDs[] = {kReadGameObjectID, kReadTransformID, kOtherGameObjectID, kOtherTransformID};

template <class T> T& Produce(int32_t instanceID)
{
    return *static_cast<T*>(
        Object::Produce(T::GetStaticTypeRecord(), instanceID, kMemBaseObject, kCreateObjectDefault));
}

// Looked up again before each step: a repair may have destroyed an object (a transform merged away).
template <class T> T* Find(int32_t instanceID)
{
    return dynamic_cast<T*>(DereferencePPtr(instanceID));
}
} // namespace

void StartSceneObjects()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    GetTypeRegistry().InitializeAllTypes();
}

GameObject& MakeLevel()
{
    GameObject& read = Produce<GameObject>(kReadGameObjectID);
    Produce<Transform>(kReadTransformID).SetGameObjectInternal(&read);
    GameObject& other = Produce<GameObject>(kOtherGameObjectID);
    other.AttachComponentRaw(Produce<Transform>(kOtherTransformID));
    return read;
}

void PlayAndUnloadLevel()
{
    for (int32_t instanceID : {kReadTransformID, kOtherTransformID, kReadGameObjectID, kOtherGameObjectID})
    {
        if (Object* object = DereferencePPtr(instanceID))
            object->CheckConsistency();
    }
    for (int32_t instanceID : {kReadGameObjectID, kOtherGameObjectID, kReadTransformID, kOtherTransformID})
    {
        if (Object* object = DereferencePPtr(instanceID))
            object->AwakeAfterLoad(kDidLoadThreaded);
    }
    for (uint32_t frame = 0; frame < 2; frame++)
    {
        for (int32_t instanceID : {kReadGameObjectID, kOtherGameObjectID})
        {
            if (GameObject* gameObject = Find<GameObject>(instanceID))
            {
                gameObject->SetActive(true);
                gameObject->SetLayer(frame);
                gameObject->WillHandleMessage(kOnTransformChanged);
                gameObject->SetActive(false);
            }
        }
    }
    DestroyObjectsByInstanceIDs(kLevelIDs, sizeof(kLevelIDs) / sizeof(kLevelIDs[0]));
}
} // namespace sceneobjectsfuzz
