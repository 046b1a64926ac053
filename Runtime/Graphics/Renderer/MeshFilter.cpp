#include "Runtime/Graphics/Renderer/MeshFilter.h"

#include <string>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

ClassTypeRecord MeshFilter::s_TypeRecord;

void MeshFilter::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<MeshFilter>(&Tessaly::Component::s_TypeRecord, kClassID, "MeshFilter", "", false);
    registration.staticInitialize = &MeshFilter::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void MeshFilter::StaticInitialize()
{
    RegisterRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnDidAddComponent, &MeshFilter::OnDidAddComponent,
                                         FindTypeByName("Component"));
}

void MeshFilter::OnDidAddComponent(Object* receiver, int32_t, MessageData*)
{
    static_cast<MeshFilter*>(receiver)->PushMeshToRenderer();
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(MeshFilter)

void MeshFilter::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    PushMeshToRenderer();
}

MeshRenderer* MeshFilter::FindMeshRenderer() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<MeshRenderer*>(gameObject->GetComponentOfType(*MeshRenderer::GetStaticTypeRecord()));
}

void MeshFilter::NotifyMeshFilterChanged()
{
    MessageData empty;
    SendMessageToGameObject(kOnMeshFilterChanged, &empty);
}

void MeshFilter::SetMesh(int32_t meshInstanceID)
{
    m_Mesh = PPtr<Mesh>(meshInstanceID);
    if (MeshRenderer* renderer = FindMeshRenderer())
        renderer->SetSharedMesh(meshInstanceID);
    NotifyMeshFilterChanged();
}

void MeshFilter::PushMeshToRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer();
    if (renderer != nullptr && renderer->GetSharedMeshID() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh.GetInstanceID());
    NotifyMeshFilterChanged();
}

void MeshFilter::OnRemovedFromGameObject()
{
    MeshRenderer* renderer = FindMeshRenderer();
    if (renderer != nullptr && renderer->GetSharedMeshID() != 0)
        renderer->SetSharedMesh(0);
    NotifyMeshFilterChanged();
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = InstantiateMesh(m_Mesh.Dereference());
    if (instance != nullptr && instance->GetInstanceID() != m_Mesh.GetInstanceID())
        SetMesh(instance->GetInstanceID());
    return instance;
}

Mesh* MeshFilter::InstantiateMesh(Mesh* mesh)
{
    if (mesh != nullptr && mesh->GetInstantiatingFilter() == GetInstanceID())
        return mesh;
    if (!GetPlayModeFlag())
        ReportMessage("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                      "Please use MeshFilter.sharedMesh instead.",
                      0, __FILE__, __LINE__, kLogError, GetInstanceID());
    Mesh* instance =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    if (instance == nullptr)
        return nullptr;
    if (mesh != nullptr && mesh->GetSharedMeshData().m_VertexData.GetDataPtr() != nullptr)
    {
        CopySerialized(*mesh, *instance);
        instance->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        instance->SetInstantiatingFilter(GetInstanceID());
        return instance;
    }
    // A mesh whose CPU data was released cannot be copied; it is shared by every renderer that uses it,
    // so the filter gets an empty mesh of its own rather than resetting that one.
    instance->ResetToDefaults();
    instance->SetName(GetName());
    instance->SetInstantiatingFilter(GetInstanceID());
    instance->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return instance;
}
