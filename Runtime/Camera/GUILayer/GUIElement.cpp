#include "Runtime/Camera/GUILayer/GUIElement.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"
#include "Runtime/Transform/Transform.h"

ClassTypeRecord GUIElement::s_TypeRecord;

void GUIElement::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<GUIElement>(&Behaviour::s_TypeRecord, kClassID, "GUIElement", "", true));
}

void GUIElement::RegisterWithManagers()
{
    if (GUIElementRegistry* registry = GUIElementRegistry::Instance())
        registry->QueueAdd(GetInstanceID());
}

void GUIElement::UnregisterFromManagers()
{
    if (GUIElementRegistry* registry = GUIElementRegistry::Instance())
        registry->QueueRemove(GetInstanceID());
}

float GUIElement::GetLocalDepth() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* transform =
        gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransform()) : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}
