#pragma once
#include "managed/engine/InternalCalls/BoxCollider2DCalls.h"
#include "managed/engine/InternalCalls/BoxColliderCalls.h"
#include "managed/engine/InternalCalls/Collider2DCalls.h"
#include "managed/engine/InternalCalls/ColliderCalls.h"
#include "managed/engine/InternalCalls/Physics2DCalls.h"
#include "managed/engine/InternalCalls/PhysicsCalls.h"
#include "managed/engine/InternalCalls/Rigidbody2DCalls.h"
#include "managed/engine/InternalCalls/RigidbodyCalls.h"

// The internal calls of the 3D and 2D physics API. Same form as InternalCallList.h, which expands these
// blocks with the rest. Enumerations (QueryTriggerInteraction, RigidbodyType2D) travel as their 32-bit
// values.

#define TESSALY_PHYSICS_MODULES_INTERNAL_CALLS(X)                                                                      \
    TESSALY_BOX_COLLIDER_INTERNAL_CALLS(X)                                                                             \
    TESSALY_BOX_COLLIDER2D_INTERNAL_CALLS(X)                                                                           \
    TESSALY_COLLIDER_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_COLLIDER2D_INTERNAL_CALLS(X)                                                                               \
    TESSALY_PHYSICS_INTERNAL_CALLS(X)                                                                                  \
    TESSALY_PHYSICS2D_INTERNAL_CALLS(X)                                                                                \
    TESSALY_RIGIDBODY_INTERNAL_CALLS(X)                                                                                \
    TESSALY_RIGIDBODY2D_INTERNAL_CALLS(X)
