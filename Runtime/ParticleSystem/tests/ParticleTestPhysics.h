#pragma once
#include "Runtime/Graphics/IPhysics.h"

namespace particletests
{
// A physics module that reports the gravity a test gives and does nothing else; it stands in the
// physics slot while it lives.
class ParticleTestPhysics : public IPhysics
{
public:
    explicit ParticleTestPhysics(const Vector3f& sceneGravity) : gravity(sceneGravity)
    {
        SetPhysicsInterfaceInstance(this);
    }
    ~ParticleTestPhysics() override { SetPhysicsInterfaceInstance(nullptr); }

    Vector3f GetGravity() override { return gravity; }

    bool DescribeCollider(Object&, ColliderDescription&) override { return false; }
    void GetCollidersInChildren(GameObject&, bool, bool, dynamic_array<Object*>&) override {}
    void SetBodyState(Object&, const PhysicsBodyState&) override {}
    void GetBodyState(Object&, PhysicsBodyState&) override {}
    Vector3f GetVelocity(Object&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    bool GetIsKinematic(Object&) override { return false; }
    int32_t GetColliderMaterialID(Object&) override { return 0; }
    void* CreateMeshFromSource(Object&, CookedMeshKind) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
    void* CreateMeshFromCookedData(CookedMeshKind, const void*, size_t) override { return nullptr; }
    void CookMeshToBytes(Object&, CookedMeshKind, bool, dynamic_array<uint8_t>& bytes) override { bytes.clear(); }
    void FreeBuffer(void*) override {}
    void ResetInterpolatedPoses() override {}
    void SimulateFixedStep(float) override {}
    void InterpolateBodies(float, float) override {}
    void RaycastAll(const Ray&, float, int32_t, int32_t, dynamic_array<RaycastHit>&) override {}
    bool RaycastTest(const Ray&, float, int32_t, int32_t) override { return false; }
    void SetUseGravity(Object&, bool) override {}
    void SetIsKinematic(Object&, bool) override {}
    void SetPosition(Object&, const Vector3f&) override {}
    void MovePosition(Object&, const Vector3f&) override {}
    void MoveRotation(Object&, const Quaternionf&) override {}
    bool GetEnabled(Object&) override { return false; }
    void SetEnabled(Object&, bool) override {}
    Object* GetRigidbody(Object&) override { return nullptr; }
    void SetIsTrigger(Object&, bool) override {}
    Vector3f GetCenter(Object&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    void SetCenter(Object&, const Vector3f&) override {}
    void SetSize(Object&, const Vector3f&) override {}

    Vector3f gravity;
};
} // namespace particletests
