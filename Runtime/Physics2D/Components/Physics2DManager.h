#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Physics2D/Components/IgnoredColliderPairSet.h"
#include "Runtime/Physics2D/Components/IntrusiveList2D.h"

class Rigidbody2D;
struct Rigidbody2DMotionState;

// The 2D physics module as other modules reach it: the fixed step of the process's world with the
// write-back of the bodies' poses and the collision messages, the interpolation after the fixed steps,
// and the queries over the 2D colliders. It keeps the bodies by hierarchy depth so that parents are
// written before their children. Main thread.
class Physics2DManager final : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    // Steps the world by the time manager's fixed time step with the settings' iteration counts.
    void SimulateFixedStep() override;
    void InterpolateBodies() override;
    pravix::Object* CreateManagedCollision2D(const ColliderPairRecord& report) override;
    bool RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance) override;
    GameObject* GetHitGameObject(const RaycastHit2D& hit) override;
    void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                            dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask) override;
    int32_t ResolveColliderIds(const int32_t* instanceIDs, Object** colliders, int32_t count) override;
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t groupCount, Object* const* colliders,
                                       int32_t colliderCount) override;
    Vector2f GetBodyVelocity(Object& rigidbody2D) override;
    bool IsBodyKinematic(Object& rigidbody2D) override;

    int32_t Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                    float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity) override;
    int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int32_t layerMask,
                                  dynamic_array<RaycastHit2D>& hits) override;
    Object* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth) override;
    void OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                         dynamic_array<Object*>& colliders) override;

    void SetBodyType(Object& rigidbody2D, int32_t bodyType) override;
    void SetIsTrigger(Object& collider2D, bool isTrigger) override;
    void SetOffset(Object& collider2D, const Vector2f& offset) override;
    void SetSize(Object& boxCollider2D, const Vector2f& size) override;

    // Into the list of min(ancestor count, 63), at its head.
    void RegisterBodyByDepth(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    // While false, colliders ignore transform changes and bodies ignore those the write-back makes.
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    void SetTransformMessagesEnabled(bool enabled) { m_TransformMessagesEnabled = enabled; }
    int DepthListOf(Rigidbody2D& body) const;
    IgnoredColliderPairSet& GetIgnoredPairs() { return m_IgnoredPairs; }

private:
    void WriteBackBody(Rigidbody2D& body);

    IgnoredColliderPairSet m_IgnoredPairs;
    IntrusiveList2D<Rigidbody2D> m_BodiesByDepth[kDepthListCount];
    IntrusiveList2D<Rigidbody2DMotionState> m_InterpolatedBodies;
    bool m_TransformMessagesEnabled = true;
    bool m_DepthListsChanged = true;
};

// The process's one manager, which the module publishes as its IPhysics2D.
Physics2DManager& GetPhysics2DManager();
