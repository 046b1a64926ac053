#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/EmissionState.h"

class ParticleSystem;

// The parent-particle events that queue sub-emissions.
enum SubEmissionKind
{
    kSubEmissionBirth = 0,
    kSubEmissionCollision = 1,
    kSubEmissionDeath = 2,
};

// One child as the parent's frame sees it, gathered on the main thread. The parent's job reads the
// child's emission settings, which nothing writes while jobs run (writers synchronize first).
struct SubEmitterEntry
{
    const EmissionModule* emission = nullptr;
    int32_t properties = 0;
    float startLifetime = 0;
    float startDelay = 0;
    float cycleLength = 0;
    // Looked up again when the requests are carried out: a script may destroy the child meanwhile.
    PPtr<ParticleSystem> system;
};

// One queued emission of a child, carried out on the main thread when the parent's update completes.
struct SubEmitterEmission
{
    EmissionState emissionState;
    // World space, of the parent particle.
    Vector3f position{0, 0, 0};
    Vector3f velocity{0, 0, 0};
    ColorRGBA32 color{255, 255, 255, 255};
    Vector3f size{1, 1, 1};
    Vector3f rotation{0, 0, 0};
    Vector3f axisOfRotation{0, 0, 0};
    int64_t count = 0;
    // How many of count are spread over the step; the rest are born at its end.
    int64_t auxiliary = 0;
    int32_t subEmitterIndex = 0;
    float stepLength = 0;
    // In the child's cycle.
    float endTime = 0;
    // The parent's steps since the request; the child's new particles catch up by it.
    float age = 0;
};

// The parent's per-frame sub-emitter entries (births, then collisions, then deaths) and its requests.
struct SubEmitterFrame
{
    dynamic_array<SubEmitterEntry> entries{kMemParticles};
    int32_t birthCount = 0;
    int32_t collisionCount = 0;
    int32_t deathCount = 0;
    // Grows past its reservation rather than lose a request.
    dynamic_array<SubEmitterEmission> pending{kMemParticles};
};
