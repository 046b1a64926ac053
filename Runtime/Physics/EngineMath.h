#pragma once
#include "Platform/PhysX/Math.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// Conversions between the engine's math types and the physics layer's.
inline physx::Vec3 ToPhysics(const Vector3f& v)
{
    return physx::Vec3(v.x, v.y, v.z);
}
inline physx::Quat ToPhysics(const Quaternionf& q)
{
    return physx::Quat(q.x, q.y, q.z, q.w);
}
inline Vector3f FromPhysics(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
inline Quaternionf FromPhysics(const physx::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
inline bool IsFiniteVector(const Vector3f& v)
{
    return ToPhysics(v).IsFinite();
}
