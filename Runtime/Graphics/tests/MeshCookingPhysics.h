#pragma once
#include "Runtime/Graphics/IPhysics.h"

// A physics module for tests of mesh cooking: its queries and component calls do nothing, and the tests
// give the cooking calls.
class MeshCookingPhysics : public IPhysics
{
public:
    bool DescribeCollider(Object&, ColliderDescription&) override { return false; }
    void GetCollidersInChildren(GameObject&, bool, bool, dynamic_array<Object*>&) override {}
    void SetBodyState(Object&, const PhysicsBodyState&) override {}
    void GetBodyState(Object&, PhysicsBodyState&) override {}
    Vector3f GetVelocity(Object&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    Vector3f GetGravity() override { return Vector3f(0.0f, 0.0f, 0.0f); }
    bool GetIsKinematic(Object&) override { return false; }
    int32_t GetColliderMaterialID(Object&) override { return 0; }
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
};
