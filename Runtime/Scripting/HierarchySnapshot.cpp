#include "Runtime/Scripting/HierarchySnapshot.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/GameCode/ObjectLookup.h"

std::vector<int32_t> ChildGameObjectIDs(GameObject& gameObject)
{
    std::vector<int32_t> ids;
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    Tessaly::Component* transform = gameObject.FindTransform();
    if (hierarchy == nullptr || transform == nullptr)
        return ids;
    const size_t count = hierarchy->GetChildCount(*transform);
    ids.reserve(count);
    for (size_t i = 0; i < count; i++)
    {
        if (GameObject* child = hierarchy->GetChildGameObject(*transform, i))
            ids.push_back(child->GetInstanceID());
    }
    return ids;
}

std::vector<int32_t> AncestorChainIDs(GameObject& gameObject)
{
    std::vector<int32_t> ids;
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    for (GameObject* link = &gameObject; link != nullptr;)
    {
        ids.push_back(link->GetInstanceID());
        Tessaly::Component* transform = link->FindTransform();
        link = hierarchy != nullptr && transform != nullptr ? hierarchy->GetParentGameObject(*transform) : nullptr;
    }
    return ids;
}

GameObject* ResolveGameObject(int32_t instanceID)
{
    Object* object = FindLiveObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(*GameObject::GetStaticTypeRecord())
               ? static_cast<GameObject*>(object)
               : nullptr;
}
