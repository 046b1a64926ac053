#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/Random4.h"
#include "Runtime/Transform/Transform.h"

// What particles collide with: up to six planes, or the world's colliders; stored, so fixed.
enum ParticleCollisionType : int32_t
{
    kParticleCollisionPlanes = 0,
    kParticleCollisionWorld = 1,
};

enum ParticleCollisionMode : int32_t
{
    kParticleCollision3D = 0,
    kParticleCollision2D = 1,
};

// Makes particles bounce off planes or the scene's colliders, losing speed and life on impact.
class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kVersion = 3;
    static constexpr int kMaxPlanes = 6;

    CollisionModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "CollisionModule"; }
    void ResetToDefaults();
    void Validate();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    ParticleCollisionType type = kParticleCollisionPlanes;
    ParticleCollisionMode collisionMode = kParticleCollision3D;
    PPtr<Transform> planes[kMaxPlanes];
    MinMaxCurve m_Dampen;
    MinMaxCurve m_Bounce;
    MinMaxCurve m_EnergyLossOnCollision;
    float minKillSpeed = 0;
    float maxKillSpeed = 10000;
    float radiusScale = 1;
    BitField collidesWith;
    int32_t maxCollisionShapes = 256;
    int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    bool collidesWithDynamic = true;
    bool interiorCollisions = true;
    // Not stored; the system seeds it from its random seed whenever it restarts.
    Random4 random;
};

template <class TransferFunction> void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
    }
    else
    {
        transfer.SetFieldVersion(kVersion);
        TransferEnabled(transfer);
        int32_t storedType = type;
        transfer.Transfer(storedType, "type");
        type = static_cast<ParticleCollisionType>(storedType);
        int32_t storedMode = collisionMode;
        transfer.Transfer(storedMode, "collisionMode");
        collisionMode = static_cast<ParticleCollisionMode>(storedMode);
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(m_Dampen, "m_Dampen");
        transfer.Transfer(m_Bounce, "m_Bounce");
        transfer.Transfer(m_EnergyLossOnCollision, "m_EnergyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(maxKillSpeed, "maxKillSpeed");
        transfer.Transfer(radiusScale, "radiusScale");
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(maxCollisionShapes, "maxCollisionShapes");
        transfer.Transfer(quality, "quality");
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
        transfer.Transfer(collidesWithDynamic, "collidesWithDynamic");
        transfer.Transfer(interiorCollisions, "interiorCollisions");
        transfer.Align();
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            // Version 1 had plain factors where the curves are now.
            if (transfer.IsStoredVersionAtMost(1))
            {
                transfer.Transfer(m_Dampen.scalar, "dampen");
                transfer.Transfer(m_Bounce.scalar, "bounce");
                transfer.Transfer(m_EnergyLossOnCollision.scalar, "energyLossOnCollision");
                for (MinMaxCurve* curve : {&m_Dampen, &m_Bounce, &m_EnergyLossOnCollision})
                    curve->BuildOptimized();
            }
            // World collisions in 3D measured the radius in hundredths before version 3.
            if (transfer.IsStoredVersionAtMost(2) && type == kParticleCollisionWorld &&
                collisionMode == kParticleCollision3D)
                radiusScale = 0.01f;
        }
    }
}
