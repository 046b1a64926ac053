#include "Runtime/Transform/TransformModule.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformChangeDispatch.h"
#include "Runtime/Transform/TransformSceneService.h"

namespace transformmoduledetail
{
// The object model reaches the hierarchy through this: game objects know components, not transforms.
class TransformHierarchy : public TransformHierarchyService
{
public:
    GameObject* GetParentGameObject(Tessaly::Component& transform) override
    {
        Transform* father = static_cast<Transform&>(transform).GetParent();
        return father != nullptr ? father->GetGameObjectPtr() : nullptr;
    }
    size_t GetChildCount(Tessaly::Component& transform) override
    {
        return static_cast<Transform&>(transform).GetChildrenCount();
    }
    // A child entry that is null or names another father belongs to a damaged file that escaped the
    // load's consistency check; the walks skip it rather than follow it into a freed object.
    GameObject* GetChildGameObject(Tessaly::Component& transform, size_t index) override
    {
        Transform& father = static_cast<Transform&>(transform);
        Transform* child = father.GetChildren()[index];
        return child != nullptr && child->GetParent() == &father ? child->GetGameObjectPtr() : nullptr;
    }
    void ReplaceWith(Tessaly::Component& oldTransform, Tessaly::Component& newTransform, bool copyLocalValues) override
    {
        Transform::ReplaceWith(static_cast<Transform&>(oldTransform), static_cast<Transform&>(newTransform),
                               copyLocalValues);
    }
};

TransformHierarchy s_Hierarchy;
TransformSceneService* s_Scenes = nullptr;
} // namespace transformmoduledetail

ClassTypeRecord Transform::s_TypeRecord;

void Transform::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Transform>(&Tessaly::Component::s_TypeRecord, kClassID, "Transform", "", false);
    registration.staticInitialize = &Transform::StaticInitialize;
    registration.staticCleanup = &Transform::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

void Transform::StaticInitialize()
{
    TransformChangeDispatch::Create();
    SetTransformHierarchyService(&transformmoduledetail::s_Hierarchy);
}

void Transform::StaticCleanup()
{
    if (GetTransformHierarchyService() == &transformmoduledetail::s_Hierarchy)
        SetTransformHierarchyService(nullptr);
    TransformChangeDispatch::Destroy();
}

void RegisterTransformModule()
{
    Transform::RegisterObjectClass();
    UI::RectTransform::RegisterObjectClass();
}

void SetTransformSceneService(TransformSceneService* service)
{
    transformmoduledetail::s_Scenes = service;
}

TransformSceneService* GetTransformSceneService()
{
    return transformmoduledetail::s_Scenes;
}

void RemoveSceneRoot(Transform& transform)
{
    Transform::SceneRootLink& link = transform.GetSceneRootLink();
    if (link.previousNext != nullptr)
    {
        *link.previousNext = link.next;
        if (link.next != nullptr)
            link.next->previousNext = link.previousNext;
        link.next = nullptr;
        link.previousNext = nullptr;
    }
    transform.SetScene(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_transform, &RegisterTransformModule, nullptr);
