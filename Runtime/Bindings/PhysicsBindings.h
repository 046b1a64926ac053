#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Vector3.h"

struct RaycastHit;

// The native side of TessalyEngine.Physics and of the 3D physics components, through the physics
// module's IRaycast and IPhysics. A direction of length 1e-5 or less (or not a number) asks nothing:
// false or an empty array. Without the module every query misses and the component setters do nothing.
// The receivers raise the empty null-reference exception when null or destroyed.

// Never null: an array of exactly the hits, colliders as their managed objects.
pravix::Object* PhysicsRaycastAll(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction, float maxDistance,
                                  int32_t layerMask, int32_t queryTriggerInteraction);
// The same hits written into the results array from its first element, as many as it holds, allocating
// nothing managed; returns the count of all the hits, which may exceed the array's length. A null array,
// or one of another element type, takes nothing.
int32_t PhysicsRaycastAllInto(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction,
                              pravix::Object* results, float maxDistance, int32_t layerMask,
                              int32_t queryTriggerInteraction);
// The hit's collider is null unless something was hit; a miss leaves its other fields as they were.
bool PhysicsInternalRaycast(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction,
                            TessalyEngine::RaycastHit* hit, float maxDistance, int32_t layerMask,
                            int32_t queryTriggerInteraction);
bool PhysicsInternalRaycastTest(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction, float maxDistance,
                                int32_t layerMask, int32_t queryTriggerInteraction);

void RigidbodySetUseGravity(pravix::Object* self, bool useGravity);
void RigidbodySetIsKinematic(pravix::Object* self, bool isKinematic);
void RigidbodySetPosition(pravix::Object* self, TessalyEngine::Vector3* position);
void RigidbodyMovePosition(pravix::Object* self, TessalyEngine::Vector3* position);
void RigidbodyMoveRotation(pravix::Object* self, TessalyEngine::Quaternion* rotation);

bool ColliderGetEnabled(pravix::Object* self);
void ColliderSetEnabled(pravix::Object* self, bool enabled);
pravix::Object* ColliderGetAttachedRigidbody(pravix::Object* self);
void ColliderSetIsTrigger(pravix::Object* self, bool isTrigger);

void BoxColliderGetCenter(pravix::Object* self, TessalyEngine::Vector3* center);
void BoxColliderSetCenter(pravix::Object* self, TessalyEngine::Vector3* center);
void BoxColliderSetSize(pravix::Object* self, TessalyEngine::Vector3* size);

// Writes native hits into the first count elements of a managed RaycastHit array. Each element is
// written whole, its collider already the managed object, so no slot ever holds a native pointer while
// the wrappers are made.
void WriteManagedRaycastHits(pravix::Object* array, const RaycastHit* hits, int32_t count);
