#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"

class Mesh;
class MeshRenderer;

// Names the mesh of its game object and pushes it to the game object's mesh renderer; every change is
// announced to the game object's components with "OnMeshFilterChanged". Main thread only.
class MeshFilter : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(MeshFilter)

public:
    static constexpr int32_t kClassID = 33;

    MeshFilter(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void OnRemovedFromGameObject() override;
    // After the component fields: "m_Mesh" (PPtr<Mesh>), once stored as "m_LodMesh".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    void SetMesh(int32_t meshInstanceID);
    // This filter's own copy of its mesh, made on first use and kept as the filter's mesh.
    Mesh* GetInstantiatedMesh();
    void PushMeshToRenderer();

private:
    static void StaticInitialize();
    static void OnDidAddComponent(Object* receiver, int32_t messageID, MessageData* data);

    MeshRenderer* FindMeshRenderer() const;
    void NotifyMeshFilterChanged();
    Mesh* InstantiateMesh(Mesh* mesh);

    PPtr<Mesh> m_Mesh;
};
