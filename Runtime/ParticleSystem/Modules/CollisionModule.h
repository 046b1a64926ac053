#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/ParticleSystem/Modules/ParticleCollisionCache.h"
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

class ParticleBuffer;
class ParticleSystem;
struct ParticleCollisionHit;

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

    // After the particles of the system moved by deltaTime: the contacts of particles [first, count)
    // with the planes or the world, and the response to them (bounce, lost life, kill speeds, collision
    // sub-emitters, events). On the system's job; the world queries only read the physics scene.
    void Update(ParticleSystem& system, ParticleBuffer& particles, size_t first, float deltaTime);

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
    // Not stored: world contacts for the particles outside a step's query window (quality 1 and 2).
    ParticleCollisionCache cache;

private:
    // What the cached contacts were found under; a change empties the cache.
    struct CacheSettings
    {
        int32_t collisionMode = -1;
        uint32_t layers = 0;
        float voxelSize = 0;
        float radiusScale = 0;
        int32_t maxCollisionShapes = 0;
        bool interiorCollisions = false;
        bool operator==(const CacheSettings&) const = default;
    };
    // Appends the world contacts of the step: a window of the budget's size queries the physics
    // world, the rest of the particles ask the cache when it is in use.
    void FindWorldContacts(ParticleSystem& system, const ParticleBuffer& particles, size_t first, float deltaTime,
                           dynamic_array<ParticleCollisionHit>& hits);
    CacheSettings m_CacheSettings;
    uint32_t m_CacheStamp = 0;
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
