#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/CollisionPlaneContacts.h"
#include "Runtime/ParticleSystem/Modules/EmissionState.h"

struct ParticleSystemMainSettings;

// One active wind zone as the frame's simulation reads it: no job touches the zone components.
struct WindZoneSnapshot
{
    Vector3f position;
    // The zone's forward axis as its matrix has it, not normalized: a scaled zone pushes harder.
    Vector3f direction;
    int32_t mode = 0;
    float radius = 0;
    // The main strength with its pulse at the snapshot time.
    float strength = 0;
    uint32_t unused = 0;
};

enum ParticleSystemPlayState : int32_t
{
    kParticleSystemStopped = 0,
    kParticleSystemPlaying = 1,
    kParticleSystemPaused = 2,
};

// A system's runtime state beside its stored settings; never stored. Written by the main thread, and by
// the system's own simulation job while it runs.
struct ParticleSystemState
{
    // Scaled time received and not simulated yet.
    float pendingTime = 0;
    float startDelayRemaining = 0;
    ParticleSystemPlayState playState = kParticleSystemStopped;
    // The next Play resets time, seed and modules.
    bool needsRestart = true;
    // No new emission; the system stops once its last particle dies.
    bool stopEmitting = false;
    // This update's world-collision particle count, rounded up to 4.
    uint64_t collisionParticleBudget = 0;
    // Where the next world-collision query window starts; windows take turns over the particles.
    uint64_t collisionStartIndex = 0;
    bool isSubEmitter = false;
    bool isProcedural = true;
    // Settings changed while playing; the closed-form shortcuts wait for the next Play.
    bool settingsChanged = false;
    bool scalingModeChanged = false;
    bool culled = false;
    // The next simulation takes the emitter position as its previous one and evaluates the start delay.
    bool firstUpdatePending = true;
    double cullTime = 0;
    double stopTime = 0;
    int32_t loopCount = 0;
    // Simulation space to world.
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Matrix4x4f emitterToSimulation = Matrix4x4f::identity;
    // Inverse of localToWorld's upper 3×3.
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    Matrix3x3f emitterRotation = Matrix3x3f::identity;
    Vector3f previousEmitterPosition = Vector3f(0, 0, 0);
    // World-space emitter velocity; zero unless simulating in world space.
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    // A non-kinematic rigid body on the emitter or above it drives the emitter velocity (world space only).
    bool hasRigidbodyVelocity = false;
    Vector3f rigidbodyPreviousPosition = Vector3f(0, 0, 0);
    Vector3f rigidbodyPosition = Vector3f(0, 0, 0);
    Vector3f rigidbodyVelocity = Vector3f(0, 0, 0);
    Vector3f shapeScale = Vector3f(1, 1, 1);
    Vector3f systemScale = Vector3f(1, 1, 1);
    // Particle bounds in simulation space.
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float maxParticleSize = 0;
    // Position in the current cycle, 0 to lengthInSec.
    float time = 0;
    EmissionState emissionState;
    // The counts of a closed-form simulation, turned into particles once its steps are done.
    dynamic_array<ProceduralEmission> proceduralRecords{kMemParticles};
    // The frame's wind zones, from the main thread's preparation to the completion.
    WindZoneSnapshot* windZones = nullptr;
    int32_t windZoneCount = 0;
    float windZoneTime = 0;
    // The frame's collision planes, in world space from the preparation, in simulation space once the
    // simulation started; emptied at the completion.
    dynamic_array<CollisionPlane> collisionPlanes{kMemParticles};

    // time += delta, wrapped once into the cycle when looping, else held at the cycle's end.
    void AdvanceTime(const ParticleSystemMainSettings& settings, float delta);
};
