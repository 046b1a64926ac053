#pragma once
#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Core/Math/Vector3.h"

class Transform;
namespace Tessaly
{
class Component;
}

// What sources and listeners share to place themselves in the audio engine's 3D world.
const Transform& GetComponentTransform(const Tessaly::Component& component);
// The motion from the last position over the time manager's current frame (1 / Δt, and 1 for a frame
// of at most 1e-5 s).
Vector3f MotionVelocity(const Vector3f& lastPosition, const Vector3f& position);
inline FMOD::Vector ToFMOD(const Vector3f& v)
{
    return FMOD::Vector{v.x, v.y, v.z};
}
