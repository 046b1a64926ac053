#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/BehaviourTransfer.h"

ClassTypeRecord Behaviour::s_TypeRecord;

void Behaviour::RegisterObjectClass()
{
    ClassRegistration registration;
    registration.base = &Tessaly::Component::s_TypeRecord;
    registration.factory = &ProduceNothing;
    registration.name = "Behaviour";
    registration.nameSpace = "";
    registration.classID = kClassID;
    registration.size = static_cast<int32_t>(sizeof(Behaviour));
    registration.isAbstract = 1;
    registration.staticRecord = &s_TypeRecord;
    registration.staticInitialize = &CreateBehaviourManagers;
    registration.staticCleanup = &DestroyBehaviourManagers;
    GetTypeRegistry().RegisterClass(registration);
}

bool Behaviour::IsGameObjectActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Behaviour::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    UpdateManagerRegistration(IsGameObjectActiveInHierarchy());
}

void Behaviour::OnDeactivate(DeactivateOperation deactivateOperation)
{
    (void)deactivateOperation;
    if (m_IsActiveAndEnabled == 0)
        return;
    m_IsActiveAndEnabled = 0;
    UnregisterFromManagers();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == (m_Enabled != 0))
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateManagerRegistration(IsGameObjectActiveInHierarchy());
}

void Behaviour::UpdateManagerRegistration(bool active)
{
    const bool wanted = active && m_Enabled != 0;
    if (wanted == (m_IsActiveAndEnabled != 0))
        return;
    // The byte changes first, so a registration hook that asks sees the new state.
    m_IsActiveAndEnabled = wanted ? 1 : 0;
    if (wanted)
        RegisterWithManagers();
    else
        UnregisterFromManagers();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Behaviour)
