#include "Runtime/Camera/Lighting/Light.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Lighting/LightPropertyBinding.h"
#include "Runtime/Camera/Lighting/LightTransfer.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace lightdetail
{
// The awake-mode bit of objects that were just read from a file.
constexpr int kAwakeLoadedFromFile = 1;

void HandleTransformChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<Light*>(receiver)->OnTransformChanged();
}

void StaticInitialize()
{
    GetMessageRegistry().RegisterHandler(*Light::GetStaticTypeRecord(), kOnTransformChanged, &HandleTransformChanged,
                                         FindTypeByName("int"));
    RegisterRenamedField("Light", "m_IndirectIntensity", "m_BounceIntensity");
    RegisterLightPropertyBinding();
}

SharedLightData* NewSharedLightData(MemLabel label)
{
    void* memory = AllocateWithLabel(sizeof(SharedLightData), alignof(SharedLightData), label, 0, __FILE__, __LINE__);
    return new (memory) SharedLightData(label);
}

SharedLightData* CopySharedLightData(const SharedLightData& source)
{
    void* memory = AllocateWithLabel(sizeof(SharedLightData), alignof(SharedLightData), source.GetMemoryLabel(), 0,
                                     __FILE__, __LINE__);
    return new (memory) SharedLightData(source);
}
} // namespace lightdetail

namespace ld = lightdetail;

ClassTypeRecord Light::s_TypeRecord;

void Light::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Light>(&Behaviour::s_TypeRecord, kClassID, "Light", "", false);
    registration.staticInitialize = &ld::StaticInitialize;
    registration.staticCleanup = &UnregisterLightPropertyBinding;
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Light)

Light::Light(MemLabel label, ObjectCreationMode creationMode)
    : Behaviour(label, creationMode), m_SharedData(ld::NewSharedLightData(label))
{
    m_ListNode.light = this;
}

void Light::AwakeAfterLoad(AwakeMode awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    UnshareSharedData();
    m_SharedData->m_LightInstanceID = GetInstanceID();
    if ((awakeMode & ld::kAwakeLoadedFromFile) == 0 && GetEnabled())
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
            RecomputeTransform();
    }
    Refresh();
}

void Light::CheckConsistency()
{
    UnshareSharedData();
    m_SharedData->CheckConsistency();
}

void Light::ResetToDefaults()
{
    UnshareSharedData();
    m_SharedData->ResetToDefaults();
    m_BounceIntensity = 1.0f;
}

void Light::CleanupBeforeDestroy()
{
    if (m_SharedData != nullptr)
    {
        m_SharedData->m_CommandBuffers.Clear();
        m_SharedData->Release();
        m_SharedData = nullptr;
    }
    Behaviour::CleanupBeforeDestroy();
}

void Light::RegisterWithManagers()
{
    UnshareSharedData();
    RecomputeTransform();
    GetLightManager().AddLight(m_ListNode);
    UpdateHalo();
}

void Light::UnregisterFromManagers()
{
    GetLightManager().RemoveLight(m_ListNode);
    if (m_HaloHandle != 0)
    {
        if (HaloList* halos = HaloListInstance())
            halos->RemoveHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UnshareSharedData()
{
    if (m_SharedData->IsSoleReference())
        return;
    SharedLightData* copy = ld::CopySharedLightData(*m_SharedData);
    m_SharedData->Release();
    m_SharedData = copy;
}

SharedLightData& Light::GetWritableSharedData()
{
    UnshareSharedData();
    return *m_SharedData;
}

void Light::Refresh()
{
    UnshareSharedData();
    m_SharedData->Precalc();
    UpdateHalo();
}

void Light::SetColor(const ColorRGBAf& color)
{
    UnshareSharedData();
    m_SharedData->m_Color = color;
    Refresh();
}

void Light::SetIntensity(float value)
{
    UnshareSharedData();
    m_SharedData->m_Intensity = value < 0.0f ? 0.0f : std::min(value, kMaxIntensity);
    Refresh();
}

void Light::OnTransformChanged()
{
    if (!IsListed())
        return;
    UnshareSharedData();
    RecomputeTransform();
    Refresh();
}

void Light::RecomputeTransform()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr)
        m_SharedData->SetTransform(*transform);
}
