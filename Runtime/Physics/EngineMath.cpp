#include "Runtime/Physics/EngineMath.h"

#include "Platform/PhysX/Math.h"

physx::Vec3 ToPhysics(const Vector3f& v)
{
    return physx::Vec3(v.x, v.y, v.z);
}

physx::Quat ToPhysics(const Quaternionf& q)
{
    return physx::Quat(q.x, q.y, q.z, q.w);
}

Vector3f FromPhysics(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf FromPhysics(const physx::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

bool IsFiniteVector(const Vector3f& v)
{
    return ToPhysics(v).IsFinite();
}
