#pragma once
#include <algorithm>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector3.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// A by-speed module's mapping of a speed to its curve time: clamp(speed·scale + offset, 0, 1).
struct ParticleSpeedRemap
{
    float scale = 1;
    float offset = 0;

    float Map(float speed) const { return std::clamp(speed * scale + offset, 0.0f, 1.0f); }
};

ParticleSpeedRemap ComputeSpeedRemap(float rangeMin, float rangeMax);

// The rotation that brings a module's vectors into simulation space: toLocal (the system's world-to-local
// rotation) for a world-space module of a local system, toWorld for a local-space module of a world
// system; the identity, and false, when the two spaces agree.
bool SelectModuleSpaceRotation(bool moduleInWorld, bool systemInWorld, const Matrix3x3f& toLocal,
                               const Matrix3x3f& toWorld, Matrix3x3f& out);
// Both directions: toSimulation as above and toModule its inverse.
bool SelectModuleSpaceRotations(bool moduleInWorld, bool systemInWorld, const Matrix3x3f& toLocal,
                                const Matrix3x3f& toWorld, Matrix3x3f& toSimulation, Matrix3x3f& toModule);
// The rotations of the system state's two matrices, chosen for a module.
bool SelectModuleSpaceRotation(bool moduleInWorld, const ParticleSystemMainSettings& settings,
                               const ParticleSystemState& state, Matrix3x3f& out);
bool SelectModuleSpaceRotations(bool moduleInWorld, const ParticleSystemMainSettings& settings,
                                const ParticleSystemState& state, Matrix3x3f& toSimulation, Matrix3x3f& toModule);

// A particle's position and total velocity in world space.
void GetParticleWorldState(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                           const ParticleBuffer& particles, size_t index, Vector3f& position, Vector3f& velocity);
