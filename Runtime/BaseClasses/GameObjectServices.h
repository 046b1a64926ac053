#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class GameObject;
namespace Tessaly
{
class Component;
}

// What game objects need of the transform hierarchy, which is built above them and registers itself
// at start-up. Until then every game object is a root without children.
class TransformHierarchyService
{
public:
    virtual ~TransformHierarchyService() = default;
    // The game object of the transform's father, or null for a root.
    virtual GameObject* GetParentGameObject(Tessaly::Component& transform) = 0;
    virtual size_t GetChildCount(Tessaly::Component& transform) = 0;
    virtual GameObject* GetChildGameObject(Tessaly::Component& transform, size_t index) = 0;
    // Hands the old transform's place in the hierarchy (and optionally its local values) to the new one.
    virtual void ReplaceWith(Tessaly::Component& oldTransform, Tessaly::Component& newTransform,
                             bool copyLocalValues) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetTransformHierarchyService(TransformHierarchyService* service)
{
    ModuleServiceSlot<TransformHierarchyService>::Set(service);
}
inline TransformHierarchyService* GetTransformHierarchyService()
{
    return ModuleServiceSlot<TransformHierarchyService>::Get();
}

// Adds a component of the class without the add rules' checks; installed by the component rules
// module. Null when nothing is installed or nothing could be added.
using AddComponentUncheckedFunction = Tessaly::Component* (*)(GameObject& gameObject, int32_t classID);
struct AddComponentUncheckedFunctionSlot;
inline void SetAddComponentUncheckedFunction(AddComponentUncheckedFunction function)
{
    ModuleServiceSlot<AddComponentUncheckedFunctionSlot, AddComponentUncheckedFunction>::Set(function);
}
inline AddComponentUncheckedFunction GetAddComponentUncheckedFunction()
{
    return ModuleServiceSlot<AddComponentUncheckedFunctionSlot, AddComponentUncheckedFunction>::Get();
}
Tessaly::Component* AddComponentUnchecked(GameObject& gameObject, int32_t classID);
