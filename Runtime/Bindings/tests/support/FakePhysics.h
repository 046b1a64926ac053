#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Graphics/IPhysics.h"

class GameObject;
class Object;

// Stand-ins for the physics modules: spheres and boxes, and for 2D circles in the xy plane, each owned
// by a stand-in collider component (PhysicsStandIns.h) whose game object's layer it is on; cast by brute
// force. They count their queries, keep the last mask and note every component call as
// "Call <object name> <values>".
class FakeRaycast : public IRaycast, public IPhysics
{
public:
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&, int32_t,
                            bool, int32_t, int32_t, bool) override
    {
    }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    struct Sphere
    {
        Vector3f center;
        float radius;
        Object* collider;
    };
    // Axis-aligned.
    struct Box
    {
        Vector3f center;
        Vector3f halfSize;
        Object* collider;
    };

    bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                 float maxDistance) override;
    GameObject* GetHitGameObject(const RaycastHit& hit) override;

    // No meshes are cooked.
    bool DescribeCollider(Object&, ColliderDescription&) override { return false; }
    void GetCollidersInChildren(GameObject&, bool, bool, dynamic_array<Object*>&) override {}
    void SetBodyState(Object&, const PhysicsBodyState&) override {}
    void GetBodyState(Object&, PhysicsBodyState&) override {}
    Vector3f GetVelocity(Object&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    Vector3f GetGravity() override { return Vector3f(0.0f, 0.0f, 0.0f); }
    bool GetIsKinematic(Object&) override { return false; }
    int32_t GetColliderMaterialID(Object&) override { return 0; }
    void ResetInterpolatedPoses() override {}
    void SimulateFixedStep(float) override {}
    void InterpolateBodies(float, float) override {}
    void* CreateMeshFromSource(Object&, CookedMeshKind) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
    void* CreateMeshFromCookedData(CookedMeshKind, const void*, size_t) override { return nullptr; }

    // Spheres first, then boxes, each in the order added.
    void RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
                    dynamic_array<RaycastHit>& hits) override;
    bool RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction) override;

    void SetUseGravity(Object& rigidbody, bool useGravity) override;
    void SetIsKinematic(Object& rigidbody, bool isKinematic) override;
    void SetPosition(Object& rigidbody, const Vector3f& position) override;
    void MovePosition(Object& rigidbody, const Vector3f& position) override;
    void MoveRotation(Object& rigidbody, const Quaternionf& rotation) override;
    bool GetEnabled(Object& collider) override;
    void SetEnabled(Object& collider, bool enabled) override;
    Object* GetRigidbody(Object& collider) override;
    void SetIsTrigger(Object& collider, bool isTrigger) override;
    Vector3f GetCenter(Object& boxCollider) override;
    void SetCenter(Object& boxCollider, const Vector3f& center) override;
    void SetSize(Object& boxCollider, const Vector3f& size) override;

    std::vector<Sphere> spheres;
    std::vector<Box> boxes;
    std::vector<std::string> calls;
    int queries = 0;
    int32_t lastMask = 0;
    int32_t lastTriggerInteraction = -1;
    float lastMaxDistance = 0.0f;
    Ray lastRay{};

private:
    void Query(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
               dynamic_array<RaycastHit>& hits);
};

class FakePhysics2D : public IPhysics2D
{
public:
    struct Circle
    {
        Vector2f center;
        float radius;
        Object* collider;
        // The collider's z, which the depth range tests.
        float depth = 0.0f;
    };

    // The fake has no world to step, no bodies and no collisions.
    void SimulateFixedStep() override {}
    void InterpolateBodies() override {}
    pravix::Object* CreateManagedCollision2D(const ColliderPairRecord&) override { return nullptr; }
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&,
                            int32_t) override
    {
    }
    int32_t ResolveColliderIds(const int32_t*, Object**, int32_t) override { return 0; }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    Vector2f GetBodyVelocity(Object&) override { return Vector2f(0.0f, 0.0f); }
    bool IsBodyKinematic(Object&) override { return false; }
    // A ray looking along z picks the first circle under its origin.
    bool RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance) override;
    GameObject* GetHitGameObject(const RaycastHit2D& hit) override;

    int32_t Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                    float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity) override;
    // Where the ray crosses each circle's plane inside the circle.
    int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int32_t layerMask,
                                  dynamic_array<RaycastHit2D>& hits) override;
    Object* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth) override;
    void OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                         dynamic_array<Object*>& colliders) override;

    void SetBodyType(Object& rigidbody2D, int32_t bodyType) override;
    void SetIsTrigger(Object& collider2D, bool isTrigger) override;
    void SetOffset(Object& collider2D, const Vector2f& offset) override;
    void SetSize(Object& boxCollider2D, const Vector2f& size) override;

    std::vector<Circle> circles;
    std::vector<std::string> calls;
    int queries = 0;
    int32_t lastMask = 0;
};
