#pragma once
#include <cstdint>

#include "Platform/PhysX/CpuDispatcher.h"
#include "Platform/PhysX/FilterData.h"
#include "Platform/PhysX/Math.h"
#include "Platform/PhysX/SimulationEventCallback.h"

namespace physx
{
enum SceneFlag : uint32_t
{
    // Bodies flagged for it are swept against the pairs their filter marks for continuous detection.
    kSceneEnableContinuousCollision = 0x4,
    // Accepted for the caller's sake; this solver has no force scaling to adapt.
    kSceneAdaptiveForce = 0x10,
    // Contacts persist from step to step (they always do here).
    kSceneEnablePersistentContacts = 0x200,
};

// Everything a scene is made from. A scene needs a filter shader and a dispatcher.
struct SceneDesc
{
    Vec3 gravity;
    SimulationFilterShader filterShader = nullptr;
    PxSimulationEventCallback* simulationEventCallback = nullptr;
    PxCpuDispatcher* cpuDispatcher = nullptr;
    uint32_t flags = 0;
    // Impacts slower than this along the normal do not bounce.
    float bounceThresholdVelocity = 2.0f;
    // How long a body stays awake after it was woken, or while it moves.
    float wakeCounterResetValue = 0.4f;
    // A new contact point this close to one of the last step (in the second shape's frame) takes over its
    // impulses.
    float contactCorrelationDistance = 0.025f;

    bool IsValid() const
    {
        return filterShader && cpuDispatcher && gravity.IsFinite() && bounceThresholdVelocity >= 0.0f &&
               wakeCounterResetValue > 0.0f && contactCorrelationDistance > 0.0f;
    }
};
} // namespace physx
