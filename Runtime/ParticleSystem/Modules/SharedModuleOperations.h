#pragma once
#include <algorithm>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector3.h"

class ParticleBuffer;
struct MinMaxCurve;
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

// How a module with one curve per axis evaluates them, chosen once per pass from all three: all constant
// (the scalars), all with fast forms and all random (two fast forms blended), any without a fast form (the
// keyframes), else one fast form each, whose random axes then go unblended.
enum ThreeAxisCurvePath
{
    kCurvePathConstant,
    kCurvePathOptimizedRandom,
    kCurvePathOptimized,
    kCurvePathGeneral,
};

ThreeAxisCurvePath ChooseThreeAxisCurvePath(const MinMaxCurve* const curves[3]);
// One axis's value at normalized time t with random factor r on the chosen path.
float EvaluateOnCurvePath(ThreeAxisCurvePath path, const MinMaxCurve& curve, float t, float r);
