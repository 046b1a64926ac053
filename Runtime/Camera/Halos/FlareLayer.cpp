#include "Runtime/Camera/Halos/FlareLayer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Halos/FlareManager.h"

ClassTypeRecord FlareLayer::s_TypeRecord;

void FlareLayer::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<FlareLayer>(&Behaviour::s_TypeRecord, kClassID, "FlareLayer", "", false);
    GetTypeRegistry().RegisterClass(registration);
}

void FlareLayer::RegisterWithManagers()
{
    GameObject* gameObject = GetGameObjectPtr();
    auto* camera = gameObject != nullptr
                       ? static_cast<Camera*>(gameObject->GetComponentOfType(*Camera::GetStaticTypeRecord()))
                       : nullptr;
    if (camera == nullptr)
        return;
    m_RegisteredCamera = camera;
    FlareManager::Get().AddCamera(*camera);
}

void FlareLayer::UnregisterFromManagers()
{
    if (m_RegisteredCamera == nullptr)
        return;
    FlareManager::Get().RemoveCamera(*m_RegisteredCamera);
    m_RegisteredCamera = nullptr;
}
