#pragma once
#include "Runtime/Graphics/IPhysics.h"

// A physics module for tests that need one in the slot but no simulation: every query misses, every
// component call does nothing and no mesh is cooked. Tests override what they give.
class InertPhysics : public IPhysics
{
public:
    void ResetInterpolatedPoses() override {}
    void SimulateFixedStep(float) override {}
    void InterpolateBodies(float, float) override {}
    void OverlapBox(const Vector3f&, const Vector3f&, const Quaternionf&, int32_t, int32_t,
                    PhysicsOverlapCallback&) override
    {
    }
    bool DescribeCollider(Object&, ColliderDescription&) override { return false; }
    void GetCollidersInChildren(GameObject&, bool, bool, dynamic_array<Object*>&) override {}
    void SetBodyState(Object&, const PhysicsBodyState&) override {}
    void GetBodyState(Object&, PhysicsBodyState&) override {}
    Vector3f GetVelocity(Object&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    Vector3f GetGravity() override { return Vector3f(0.0f, 0.0f, 0.0f); }
    bool GetIsKinematic(Object&) override { return false; }
    int32_t GetColliderMaterialID(Object&) override { return 0; }
    void* CreateMeshFromSource(Object&, CookedMeshKind) override { return nullptr; }
    void CookMeshToBytes(Object&, CookedMeshKind, bool, dynamic_array<uint8_t>& bytes) override { bytes.clear(); }
    void ReleaseHeightField(void*) override {}
    void* CreateHeightField(const PhysicsHeightFieldDescription&) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
    void* CreateMeshFromCookedData(CookedMeshKind, const void*, size_t) override { return nullptr; }
    void FreeBuffer(void*) override {}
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
