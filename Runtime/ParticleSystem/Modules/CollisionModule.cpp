#include "Runtime/ParticleSystem/Modules/CollisionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

namespace
{
constexpr float kMinVoxelSize = 0.01f;
constexpr float kDefaultVoxelSize = 0.5f;

void ClampScalar(MinMaxCurve& curve, float hi)
{
    curve.scalar = curve.scalar < 0 ? 0 : std::min(curve.scalar, hi);
    curve.BuildOptimized();
}
} // namespace

void CollisionModule::ResetToDefaults()
{
    enabled = false;
    type = kParticleCollisionPlanes;
    collisionMode = kParticleCollision3D;
    for (PPtr<Transform>& plane : planes)
        plane = PPtr<Transform>();
    ResetToConstant(m_Dampen, 0);
    ResetToConstant(m_Bounce, 1);
    ResetToConstant(m_EnergyLossOnCollision, 0);
    minKillSpeed = 0;
    maxKillSpeed = 10000;
    radiusScale = 1;
    collidesWith.m_Bits = 0xFFFFFFFFu;
    maxCollisionShapes = 256;
    quality = 0;
    voxelSize = 0.5f;
    collisionMessages = false;
    collidesWithDynamic = true;
    interiorCollisions = true;
}

void CollisionModule::Validate()
{
    ClampScalar(m_Dampen, 1);
    ClampScalar(m_Bounce, 2);
    ClampScalar(m_EnergyLossOnCollision, 1);
    maxKillSpeed = maxKillSpeed < 0 ? 0 : maxKillSpeed;
    minKillSpeed = std::min(minKillSpeed, maxKillSpeed);
    radiusScale = std::max(radiusScale, 0.01f);
    maxCollisionShapes = std::max(maxCollisionShapes, 0);
    // The cache divides positions by the voxel size into integer cells: a zero or non-finite size has no
    // cells to give.
    voxelSize = std::isfinite(voxelSize) ? std::max(voxelSize, kMinVoxelSize) : kDefaultVoxelSize;
}
