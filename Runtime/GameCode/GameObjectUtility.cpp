#include "Runtime/GameCode/GameObjectUtility.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"

namespace gameobjectutilitydetail
{
constexpr uint16_t kMainCameraTag = 5;

std::vector<const char*> CollectNames(va_list names)
{
    std::vector<const char*> result;
    while (const char* name = va_arg(names, const char*))
        result.push_back(name);
    result.push_back(nullptr);
    return result;
}

GameObject* NewGameObject()
{
    Object* object = Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    return static_cast<GameObject*>(object);
}

GameObject* ParentGameObject(GameObject& gameObject)
{
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    Tessaly::Component* transform = gameObject.FindTransform();
    return hierarchy != nullptr && transform != nullptr ? hierarchy->GetParentGameObject(*transform) : nullptr;
}

template <class Test> Tessaly::Component* FindInParents(GameObject& gameObject, Test test)
{
    for (GameObject* current = &gameObject; current != nullptr; current = ParentGameObject(*current))
    {
        if (Tessaly::Component* found = test(*current))
            return found;
    }
    return nullptr;
}

GameObject* GameObjectOf(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (object->IsDerivedFrom(*GameObject::GetStaticTypeRecord()))
        return static_cast<GameObject*>(object);
    if (object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
        return static_cast<Tessaly::Component*>(object)->GetGameObjectPtr();
    return nullptr;
}
} // namespace gameobjectutilitydetail

GameObject* CreateGameObjectWithComponents(const char* name, const char* firstComponent, ...)
{
    va_list names;
    va_start(names, firstComponent);
    const std::vector<const char*> further =
        firstComponent != nullptr ? gameobjectutilitydetail::CollectNames(names) : std::vector<const char*>{nullptr};
    va_end(names);
    GameObject* gameObject = gameobjectutilitydetail::NewGameObject();
    if (gameObject == nullptr)
        return nullptr;
    InitializeNewGameObject(*gameObject, name);
    AddComponentsByName(*gameObject, firstComponent, further.data());
    return gameObject;
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* firstComponent, ...)
{
    va_list names;
    va_start(names, firstComponent);
    const std::vector<const char*> further =
        firstComponent != nullptr ? gameobjectutilitydetail::CollectNames(names) : std::vector<const char*>{nullptr};
    va_end(names);
    GameObject* gameObject = gameobjectutilitydetail::NewGameObject();
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(hideFlags);
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        gameObject->Activate();
    AddComponentsByName(*gameObject, firstComponent, further.data());
    return gameObject;
}

void InitializeNewGameObject(GameObject& gameObject, const char* name)
{
    gameObject.ResetToDefaults();
    gameObject.SetName(name);
    gameObject.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject.Activate();
}

void AddComponentsByName(GameObject& gameObject, const char* firstComponent, const char* const* furtherComponents)
{
    if (firstComponent == nullptr)
        return;
    std::string error;
    const char* name = firstComponent;
    for (size_t next = 0; name != nullptr; name = furtherComponents != nullptr ? furtherComponents[next++] : nullptr)
    {
        if (AddComponentByName(gameObject, name, &error) == nullptr)
            ErrorStringObject(error.c_str(), gameObject.GetInstanceID());
    }
}

Tessaly::Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error)
{
    constexpr const char* kEnginePrefix = "TessalyEngine.";
    if (std::strncmp(name, kEnginePrefix, std::strlen(kEnginePrefix)) == 0)
        name += std::strlen(kEnginePrefix);
    const ClassTypeRecord* type = FindTypeByName(name);
    if (type != nullptr && IsDerivedFrom(*type, *Tessaly::Component::GetStaticTypeRecord()))
        return AddComponentWithRequirements(gameObject, type->classID, nullptr, error);
    if (error != nullptr)
    {
        *error = type == nullptr
                     ? FormatToString("Can't add component because class '%s' doesn't exist!", name)
                     : FormatToString("Can't add component because '%s' is not derived from Component.", name);
    }
    return nullptr;
}

void SendMessageToAllGameObjects(const MessageDef& message, MessageData* data)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    Object::FindInstanceIDsOfType(GameObject::GetStaticTypeRecord(), instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
    {
        // An earlier receiver may have destroyed it.
        GameObject* gameObject = static_cast<GameObject*>(FindLiveObject(instanceID));
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
            gameObject->SendMessageToComponents(message, data);
    }
}

void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& result)
{
    GameObject::ActiveListNode* head = GameObject::GetActiveTaggedList();
    if (head == nullptr)
        return;
    for (GameObject::ActiveListNode* node = head->next; node != nullptr && node != head; node = node->next)
    {
        if (node->owner != nullptr && node->owner->GetTag() == tag)
            result.push_back(node->owner);
    }
}

Tessaly::Component* FindMainCamera()
{
    const ClassTypeRecord* cameraType = FindTypeByName("Camera");
    if (cameraType == nullptr)
        return nullptr;
    dynamic_array<GameObject*> tagged(kMemTempAlloc);
    FindGameObjectsWithTag(gameobjectutilitydetail::kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        Tessaly::Component* camera = gameObject->GetComponentOfType(*cameraType);
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}

Tessaly::Component* GetComponentExactClass(GameObject& gameObject, int32_t classID)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    return type != nullptr ? gameObject.FindComponentOfExactType(*type) : nullptr;
}

Tessaly::Component* GetComponentOfClassID(GameObject& gameObject, int32_t classID)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    return type != nullptr ? gameObject.GetComponentOfType(*type) : nullptr;
}

Tessaly::Component* GetComponentExactInParents(GameObject& gameObject, int32_t classID)
{
    return gameobjectutilitydetail::FindInParents(gameObject, [classID](GameObject& current)
                                                  { return GetComponentExactClass(current, classID); });
}

Tessaly::Component* GetComponentInParents(GameObject& gameObject, int32_t classID)
{
    return gameobjectutilitydetail::FindInParents(gameObject, [classID](GameObject& current)
                                                  { return GetComponentOfClassID(current, classID); });
}

void CollectComponentsInChildren(GameObject& gameObject, bool includeInactive, const ClassTypeRecord& type,
                                 dynamic_array<Tessaly::Component*>& result)
{
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    // Pre-order from a stack of pending game objects rather than a call per level, which a deep
    // hierarchy would overflow; children go on in reverse so that they come off in child order.
    dynamic_array<GameObject*> pending(kMemTempAlloc);
    pending.push_back(&gameObject);
    while (!pending.empty())
    {
        GameObject& current = *pending.back();
        pending.resize(pending.size() - 1);
        if (includeInactive || current.IsActiveInHierarchy())
        {
            for (size_t i = 0; i < current.GetComponentCount(); i++)
            {
                if (IsDerivedFromIndex(current.GetComponentTypeIndexAtIndex(i), type))
                    result.push_back(&current.GetComponentAtIndex(i));
            }
        }
        Tessaly::Component* transform = current.FindTransform();
        if (hierarchy == nullptr || transform == nullptr)
            continue;
        for (size_t i = hierarchy->GetChildCount(*transform); i-- != 0;)
        {
            if (GameObject* child = hierarchy->GetChildGameObject(*transform, i))
                pending.push_back(child);
        }
    }
}

Tessaly::Component* GetTransformOfObject(Object* object)
{
    GameObject* gameObject = gameobjectutilitydetail::GameObjectOf(object);
    return gameObject != nullptr ? gameObject->FindTransform() : nullptr;
}

std::string DescribeObject(Object* object)
{
    if (object == nullptr)
        return "null";
    ScriptComponentBridge* bridge = GetScriptComponentBridge();
    if (bridge != nullptr && object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()) &&
        IsClassIdDerivedFrom(object->GetTypeRecord()->classID, kPravixBehaviourClassID))
    {
        if (void* scriptClass = bridge->GetScriptClassOfComponent(*static_cast<Tessaly::Component*>(object)))
            return FormatToString("%s (%s)", object->GetName(), ManagedClassFullName(*bridge, scriptClass).c_str());
    }
    return FormatToString("%s (TessalyEngine.%s)", object->GetName(), object->GetClassName());
}

std::string GetHierarchyPath(Object* object)
{
    GameObject* gameObject = gameobjectutilitydetail::GameObjectOf(object);
    if (gameObject == nullptr)
        return std::string();
    std::string path = gameObject->GetName();
    for (GameObject* parent = gameobjectutilitydetail::ParentGameObject(*gameObject); parent != nullptr;
         parent = gameobjectutilitydetail::ParentGameObject(*parent))
        path = std::string(parent->GetName()) + "/" + path;
    return path;
}

std::string FormatHierarchyPathForMessage(Object* object)
{
    const std::string path = GetHierarchyPath(object);
    return path.empty() ? std::string() : "Scene hierarchy path \"" + path + "\"";
}
