#pragma once
#include <cstdint>

#include "Platform/PhysX/Math.h"

namespace physx
{
class RigidActor;
class Shape;

enum ContactPairHeaderFlag : uint16_t
{
    kRemovedActor0 = 0x1,
    kRemovedActor1 = 0x2,
};

enum ContactPairFlag : uint16_t
{
    kRemovedShape0 = 0x1,
    kRemovedShape1 = 0x2,
    // The points carry the impulses the solver applied at them.
    kHasImpulses = 0x4,
};

struct ContactPairHeader
{
    // Pointers of removed actors are only names: they must not be followed.
    RigidActor* actors[2] = {nullptr, nullptr};
    uint16_t flags = 0;
    // The actors' linear velocities as the step's contacts found them, before the solver changed them:
    // the speed at which the pair met. Zero for a static actor or a removed one.
    Vec3 preSolverVelocities[2];
};

// One contact point: position and normal in world space, the normal pointing from shape 1 to shape 0,
// the separation negative while the shapes overlap, and the impulse along the normal.
struct ContactPairPoint
{
    Vec3 position;
    float separation = 0.0f;
    Vec3 normal;
    Vec3 impulse;
};

struct ContactPair
{
    Shape* shapes[2] = {nullptr, nullptr};
    // The events of the pair flags that fired: touch found, persists and lost.
    uint32_t events = 0;
    uint16_t flags = 0;
    uint16_t contactCount = 0;
    const ContactPairPoint* points = nullptr;

    // Copies up to capacity points; returns how many were copied.
    uint32_t ExtractContacts(ContactPairPoint* buffer, uint32_t capacity) const;
};

enum TriggerPairFlag : uint8_t
{
    kRemovedShapeTrigger = 0x1,
    kRemovedShapeOther = 0x2,
};

struct TriggerPair
{
    Shape* triggerShape = nullptr;
    RigidActor* triggerActor = nullptr;
    Shape* otherShape = nullptr;
    RigidActor* otherActor = nullptr;
    // Touch found (4) or touch lost (16).
    uint32_t status = 0;
    uint8_t flags = 0;
};

// Reports of a step. All of them are made inside the blocking fetch of the results, on the thread that
// fetches, after the step's poses are final.
class PxSimulationEventCallback
{
public:
    virtual ~PxSimulationEventCallback() = default;
    // The layer has no joints; this is here for callers that bring their own constraint kinds and is
    // never called by the scene.
    virtual void OnConstraintBreak(void** constraints, uint32_t count) = 0;
    virtual void OnWake(RigidActor** actors, uint32_t count) = 0;
    virtual void OnSleep(RigidActor** actors, uint32_t count) = 0;
    virtual void OnContact(const ContactPairHeader& header, const ContactPair* pairs, uint32_t count) = 0;
    virtual void OnTrigger(TriggerPair* pairs, uint32_t count) = 0;
};
} // namespace physx
