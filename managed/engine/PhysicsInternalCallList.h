#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/RaycastHit2D.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

// The internal calls of the 3D and 2D physics API. Same form as InternalCallList.h, which expands these
// blocks with the rest. Enumerations (QueryTriggerInteraction, RigidbodyType2D) travel as their 32-bit
// values.

// TessalyEngine.BoxCollider
#define TESSALY_BOX_COLLIDER_INTERNAL_CALLS(X)                                                                         \
    X(BoxColliderGetCenter, "TessalyEngine.BoxCollider", "INTERNAL_get_center", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(BoxColliderSetCenter, "TessalyEngine.BoxCollider", "INTERNAL_set_center", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(BoxColliderSetSize, "TessalyEngine.BoxCollider", "INTERNAL_set_size", "(TessalyEngine.Vector3&)",                \
      void(pravix::Object*, TessalyEngine::Vector3*))

// TessalyEngine.BoxCollider2D
#define TESSALY_BOX_COLLIDER2D_INTERNAL_CALLS(X)                                                                       \
    X(BoxCollider2DSetSize, "TessalyEngine.BoxCollider2D", "INTERNAL_set_size", "(TessalyEngine.Vector2&)",            \
      void(pravix::Object*, TessalyEngine::Vector2*))

// TessalyEngine.Collider
#define TESSALY_COLLIDER_INTERNAL_CALLS(X)                                                                             \
    X(ColliderGetAttachedRigidbody, "TessalyEngine.Collider", "get_attachedRigidbody", "()",                           \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ColliderGetEnabled, "TessalyEngine.Collider", "get_enabled", "()", bool(pravix::Object*))                        \
    X(ColliderSetEnabled, "TessalyEngine.Collider", "set_enabled", "(System.Boolean)", void(pravix::Object*, bool))    \
    X(ColliderSetIsTrigger, "TessalyEngine.Collider", "set_isTrigger", "(System.Boolean)", void(pravix::Object*, bool))

// TessalyEngine.Collider2D
#define TESSALY_COLLIDER2D_INTERNAL_CALLS(X)                                                                           \
    X(Collider2DSetOffset, "TessalyEngine.Collider2D", "INTERNAL_set_offset", "(TessalyEngine.Vector2&)",              \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(Collider2DSetIsTrigger, "TessalyEngine.Collider2D", "set_isTrigger", "(System.Boolean)",                         \
      void(pravix::Object*, bool))

// TessalyEngine.Physics
#define TESSALY_PHYSICS_INTERNAL_CALLS(X)                                                                              \
    X(PhysicsInternalRaycast, "TessalyEngine.Physics", "INTERNAL_CALL_Internal_Raycast",                               \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,TessalyEngine.RaycastHit&,System.Single,System.Int32,"           \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      bool(TessalyEngine::Vector3*, TessalyEngine::Vector3*, TessalyEngine::RaycastHit*, float, int32_t, int32_t))     \
    X(PhysicsInternalRaycastTest, "TessalyEngine.Physics", "INTERNAL_CALL_Internal_RaycastTest",                       \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,System.Single,System.Int32,"                                     \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      bool(TessalyEngine::Vector3*, TessalyEngine::Vector3*, float, int32_t, int32_t))                                 \
    X(PhysicsRaycastAll, "TessalyEngine.Physics", "INTERNAL_CALL_RaycastAll",                                          \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,System.Single,System.Int32,"                                     \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      pravix::Object*(TessalyEngine::Vector3*, TessalyEngine::Vector3*, float, int32_t, int32_t))

// TessalyEngine.Physics2D
#define TESSALY_PHYSICS2D_INTERNAL_CALLS(X)                                                                            \
    X(Physics2DGetRayIntersectionAll, "TessalyEngine.Physics2D", "INTERNAL_CALL_GetRayIntersectionAll",                \
      "(TessalyEngine.Ray&,System.Single,System.Int32)", pravix::Object*(TessalyEngine::Ray*, float, int32_t))         \
    X(Physics2DInternalRaycast, "TessalyEngine.Physics2D", "INTERNAL_CALL_Internal_Raycast",                           \
      "(TessalyEngine.Vector2&,TessalyEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single,"         \
      "TessalyEngine.RaycastHit2D&)",                                                                                  \
      void(TessalyEngine::Vector2*, TessalyEngine::Vector2*, float, int32_t, float, float,                             \
           TessalyEngine::RaycastHit2D*))                                                                              \
    X(Physics2DOverlapPoint, "TessalyEngine.Physics2D", "INTERNAL_CALL_OverlapPoint",                                  \
      "(TessalyEngine.Vector2&,System.Int32,System.Single,System.Single)",                                             \
      pravix::Object*(TessalyEngine::Vector2*, int32_t, float, float))                                                 \
    X(Physics2DOverlapPointAll, "TessalyEngine.Physics2D", "INTERNAL_CALL_OverlapPointAll",                            \
      "(TessalyEngine.Vector2&,System.Int32,System.Single,System.Single)",                                             \
      pravix::Object*(TessalyEngine::Vector2*, int32_t, float, float))

// TessalyEngine.Rigidbody
#define TESSALY_RIGIDBODY_INTERNAL_CALLS(X)                                                                            \
    X(RigidbodyMovePosition, "TessalyEngine.Rigidbody", "INTERNAL_CALL_MovePosition",                                  \
      "(TessalyEngine.Rigidbody,TessalyEngine.Vector3&)", void(pravix::Object*, TessalyEngine::Vector3*))              \
    X(RigidbodyMoveRotation, "TessalyEngine.Rigidbody", "INTERNAL_CALL_MoveRotation",                                  \
      "(TessalyEngine.Rigidbody,TessalyEngine.Quaternion&)", void(pravix::Object*, TessalyEngine::Quaternion*))        \
    X(RigidbodySetPosition, "TessalyEngine.Rigidbody", "INTERNAL_set_position", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(RigidbodySetIsKinematic, "TessalyEngine.Rigidbody", "set_isKinematic", "(System.Boolean)",                       \
      void(pravix::Object*, bool))                                                                                     \
    X(RigidbodySetUseGravity, "TessalyEngine.Rigidbody", "set_useGravity", "(System.Boolean)",                         \
      void(pravix::Object*, bool))

// TessalyEngine.Rigidbody2D
#define TESSALY_RIGIDBODY2D_INTERNAL_CALLS(X)                                                                          \
    X(Rigidbody2DSetBodyType, "TessalyEngine.Rigidbody2D", "set_bodyType", "(TessalyEngine.RigidbodyType2D)",          \
      void(pravix::Object*, int32_t))

#define TESSALY_PHYSICS_MODULES_INTERNAL_CALLS(X)                                                                      \
    TESSALY_BOX_COLLIDER_INTERNAL_CALLS(X)                                                                             \
    TESSALY_BOX_COLLIDER2D_INTERNAL_CALLS(X)                                                                           \
    TESSALY_COLLIDER_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_COLLIDER2D_INTERNAL_CALLS(X)                                                                               \
    TESSALY_PHYSICS_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_PHYSICS2D_INTERNAL_CALLS(X)                                                                                \
    TESSALY_RIGIDBODY_INTERNAL_CALLS(X)                                                                                \
    TESSALY_RIGIDBODY2D_INTERNAL_CALLS(X)
