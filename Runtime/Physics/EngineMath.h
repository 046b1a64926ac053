#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace physx
{
struct Quat;
struct Vec3;
} // namespace physx

// Conversions between the engine's math types and the physics layer's.
physx::Vec3 ToPhysics(const Vector3f& v);
physx::Quat ToPhysics(const Quaternionf& q);
Vector3f FromPhysics(const physx::Vec3& v);
Quaternionf FromPhysics(const physx::Quat& q);
bool IsFiniteVector(const Vector3f& v);
