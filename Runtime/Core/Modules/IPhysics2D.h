#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Core/Modules/ParticlePhysicsQueries.h"

class GameObject;
class Object;
struct ColliderPairRecord;
namespace pravix
{
class Object;
}

// One hit of a 2D query, in the layout the managed RaycastHit2D shares; the collider is the native 2D
// collider component, as the engine object it is.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Object* collider;
};

// The 2D physics module's loop passes, queries and the members of its components that scripts set, for
// code below it. Components travel as the engine objects they are (a Rigidbody2D, a Collider2D, a
// BoxCollider2D); the module casts them to its own classes. Main thread.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // One fixed step of the 2D world, with the transforms written back and the collision messages sent.
    virtual void SimulateFixedStep() = 0;
    // After the fixed steps: the bodies that ask for it are moved to the frame's time.
    virtual void InterpolateBodies() = 0;
    // The managed Collision2D of a queued collision report, from the side the report is being sent to.
    virtual pravix::Object* CreateManagedCollision2D(const ColliderPairRecord& report) = 0;
    // The 3D ray against the 2D colliders: true when exactly one hit was reported, which is then written.
    virtual bool RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance) = 0;
    // The game object of the hit collider's attached body, else of the collider; null without a collider.
    virtual GameObject* GetHitGameObject(const RaycastHit2D& hit) = 0;
    // Each moving particle of the groups (count particles, in groups of four) swept as a circle of its
    // radius from its previous to its current position; a hit appends one record.
    virtual void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                                    dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask) = 0;
    // The first 2D collider on the game object of each loaded object named, in order; ids of objects not
    // loaded or without one are skipped. Answers how many were written.
    virtual int32_t ResolveColliderIds(const int32_t* instanceIDs, Object** colliders, int32_t count) = 0;
    // Sets the result word of every lane, past the last particle too, whose previous position lies in one
    // of the colliders or whose move crosses one.
    virtual void TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t groupCount,
                                               Object* const* colliders, int32_t colliderCount) = 0;
    // A Rigidbody2D's velocity as particles inherit it: (0, 0) for a static body, the velocity before a
    // pending kinematic move.
    virtual Vector2f GetBodyVelocity(Object& rigidbody2D) = 0;
    virtual bool IsBodyKinematic(Object& rigidbody2D) = 0;

    // The cast from origin along the direction (normalised here; zero stays zero) over the distance
    // (+infinity casts 100000), on the colliders whose layer is in the mask and whose z lies in the depth
    // range: at most capacity hits written, one per collider, nearest first. Answers the count written.
    virtual int32_t Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                            float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity) = 0;
    // Every 2D hit of the 3D ray within the distance, appended to hits; answers their count.
    virtual int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                          int32_t layerMask, dynamic_array<RaycastHit2D>& hits) = 0;
    // The first collider containing the point, or null.
    virtual Object* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth) = 0;
    // Every collider containing the point, appended to colliders.
    virtual void OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                                 dynamic_array<Object*>& colliders) = 0;

    virtual void SetBodyType(Object& rigidbody2D, int32_t bodyType) = 0;
    virtual void SetIsTrigger(Object& collider2D, bool isTrigger) = 0;
    virtual void SetOffset(Object& collider2D, const Vector2f& offset) = 0;
    virtual void SetSize(Object& boxCollider2D, const Vector2f& size) = 0;
};

// Filled by the 2D physics module's registration unit; a program without that module has no 2D physics
// to ask.
inline void SetPhysics2DInterface(IPhysics2D* physics)
{
    ModuleServiceSlot<IPhysics2D>::Set(physics);
}
inline IPhysics2D* Physics2DInterfaceInstance()
{
    return ModuleServiceSlot<IPhysics2D>::Get();
}
