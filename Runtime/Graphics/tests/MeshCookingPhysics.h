#pragma once
#include "Runtime/Graphics/IPhysics.h"

// A physics module for tests of mesh cooking: its queries and component calls do nothing, and the tests
// give the cooking calls.
class MeshCookingPhysics : public IPhysics
{
public:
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
