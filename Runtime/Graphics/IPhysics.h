#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class GameObject;
class Object;

// A rigid body's pose and velocities, as the physics interface reads and writes them.
struct PhysicsBodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

enum ColliderShapeKind : int32_t
{
    kColliderShapeMesh = 0,
    kColliderShapeBox = 1,
    kColliderShapeSphere = 2,
    kColliderShapeCapsule = 3,
};

// A collider's shape in world space: its centre, rotation and full extents, and its mesh for a mesh.
struct ColliderDescription
{
    Object* collider = nullptr;
    ColliderShapeKind kind = kColliderShapeMesh;
    Vector3f position;
    Quaternionf rotation;
    Vector3f size;
    Object* mesh = nullptr;
};

// Receives each collider a box overlap finds, with the physics engine's record of that overlap.
class PhysicsOverlapCallback
{
public:
    virtual ~PhysicsOverlapCallback() = default;
    virtual void OnOverlap(Object& collider, const void* engineHit) = 0;
};

// Height samples, row-major with rows along x; each row holds columns samples.
struct PhysicsHeightFieldDescription
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    const int16_t* samples = nullptr;
};

// The physics engine's cooked form of a mesh, which mesh colliders use.
enum CookedMeshKind : int
{
    kCookedTriangleMesh = 0,
    kCookedConvexMesh = 1,
};

// What the core and other modules call of the physics module (PhysicsModule); the module adds its
// operations here. Reached through PhysicsInterfaceInstance(), null when the module is absent.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // The fixed step's passes in the player loop: before the frame's fixed steps (when one is due), once
    // per fixed step of the given length, and after them with the seconds since the last fixed step.
    virtual void ResetInterpolatedPoses() = 0;
    virtual void SimulateFixedStep(float fixedDeltaTime) = 0;
    virtual void InterpolateBodies(float sinceFixedStep, float fixedDeltaTime) = 0;
    // Calls back once per collider shape inside the box (centre, half extents, rotation) that the layer
    // mask and trigger interaction (as for IRaycast::Raycast) let through; never without a physics world.
    virtual void OverlapBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation,
                            int32_t layerMask, int32_t queryTriggerInteraction, PhysicsOverlapCallback& callback) = 0;

    // False for an object that is no collider of a known kind.
    virtual bool DescribeCollider(Object& collider, ColliderDescription& description) = 0;
    // The colliders of the game object and its descendants; an inactive object adds its own only with
    // includeInactive, disabled colliders are kept only with includeDisabled, and the order is not kept.
    virtual void GetCollidersInChildren(GameObject& gameObject, bool includeInactive, bool includeDisabled,
                                        dynamic_array<Object*>& colliders) = 0;
    virtual void SetBodyState(Object& rigidbody, const PhysicsBodyState& state) = 0;
    virtual void GetBodyState(Object& rigidbody, PhysicsBodyState& state) = 0;
    virtual Vector3f GetVelocity(Object& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual bool GetIsKinematic(Object& rigidbody) = 0;
    // The instance ID of the collider's physic material; 0 for none.
    virtual int32_t GetColliderMaterialID(Object& collider) = 0;
    // Cooks the mesh in the kind asked; null when it cannot.
    virtual void* CreateMeshFromSource(Object& mesh, CookedMeshKind kind) = 0;
    // The mesh's cooked bytes for the console platform or the desktop one; empty when it cannot be cooked.
    virtual void CookMeshToBytes(Object& mesh, CookedMeshKind kind, bool consolePlatform,
                                 dynamic_array<uint8_t>& bytes) = 0;
    virtual void ReleaseHeightField(void* heightField) = 0;
    // The engine's height field of the samples; null below two rows or two columns, or without samples.
    virtual void* CreateHeightField(const PhysicsHeightFieldDescription& description) = 0;
    virtual void ReleaseTriangleMesh(void* triangleMesh) = 0;
    virtual void ReleaseConvexMesh(void* convexMesh) = 0;
    // A physics mesh of the kind asked from the engine's cooked stream, as stored meshes carry it, read
    // from the caller's bytes, which stay the caller's. Null when it cannot, or without bytes.
    virtual void* CreateMeshFromCookedData(CookedMeshKind kind, const void* bytes, size_t size) = 0;
    // Frees a buffer the module handed out; null is nothing.
    virtual void FreeBuffer(void* buffer) = 0;

    // Scene queries beyond the first hit (that one is IRaycast's). The ray's direction is of unit
    // length; queryTriggerInteraction as for IRaycast::Raycast. Every hit within maxDistance, one per hit
    // shape, is appended to hits in the query's order.
    virtual void RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
                            dynamic_array<RaycastHit>& hits) = 0;
    virtual bool RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction) = 0;

    // The members of the components that scripts reach. Components travel as the engine objects they
    // are (a Rigidbody, a Collider, a BoxCollider); the module casts them to its own classes.
    virtual void SetUseGravity(Object& rigidbody, bool useGravity) = 0;
    virtual void SetIsKinematic(Object& rigidbody, bool isKinematic) = 0;
    // Moves the body's pose, rotation kept; a kinematic body also gets it as its target.
    virtual void SetPosition(Object& rigidbody, const Vector3f& position) = 0;
    // A kinematic body is moved there by the simulation; another one is placed there and woken.
    virtual void MovePosition(Object& rigidbody, const Vector3f& position) = 0;
    virtual void MoveRotation(Object& rigidbody, const Quaternionf& rotation) = 0;
    virtual bool GetEnabled(Object& collider) = 0;
    virtual void SetEnabled(Object& collider, bool enabled) = 0;
    // The body of the actor that owns the collider's shape; null without one.
    virtual Object* GetRigidbody(Object& collider) = 0;
    virtual void SetIsTrigger(Object& collider, bool isTrigger) = 0;
    virtual Vector3f GetCenter(Object& boxCollider) = 0;
    virtual void SetCenter(Object& boxCollider, const Vector3f& center) = 0;
    virtual void SetSize(Object& boxCollider, const Vector3f& size) = 0;
};

// The module's initialise callback fills the slot and its clean-up clears it.
inline IPhysics* PhysicsInterfaceInstance()
{
    return ModuleServiceSlot<IPhysics>::Get();
}
inline void SetPhysicsInterfaceInstance(IPhysics* instance)
{
    ModuleServiceSlot<IPhysics>::Set(instance);
}
