#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/EmissionState.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystem/Values/Random4.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salts of the per-particle values that stay the same over a particle's life.
inline constexpr uint32_t kRotationDirectionRandomSalt = 0xFF2BB1A4u;
inline constexpr uint32_t kStartSpeedRandomSalt = 0x96AA4DE3u;
inline constexpr uint32_t kGravityModifierRandomSalt = 0xE2B7C3C3u;

// The start values of new particles: lifetime, speed, colour, size, rotation and gravity, and the cap
// on live particles. Always on: the switch is set before every transfer.
class InitialModule : public ParticleSystemModule
{
public:
    static constexpr int kVersion = 3;

    InitialModule() : ParticleSystemModule(true) { ResetToDefaults(); }

    static const char* GetTypeString() { return "InitialModule"; }
    void ResetToDefaults();
    // The clamps every load ends with; the rotations are free.
    void Validate();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Writes the start values of particles [first, count) in blocks of four, read at emissionTime in
    // the cycle: each starts at the spawn transform's position heading along its Z axis.
    void InitializeParticles(const ParticleSystemMainSettings& settings, ParticleBuffer& particles,
                             const Matrix4x4f& spawnTransform, size_t first, float emissionTime);
    // The particles of one closed-form record, written from count on in blocks of four, each already
    // as old as its time since emission; blocks wholly dead are skipped. count grows by those written.
    void InitializeProceduralEmission(const ParticleSystemMainSettings& settings, ParticleBuffer& particles,
                                      const Matrix4x4f& spawnTransform, const Vector3f& emitterVelocity,
                                      const ProceduralEmission& record, size_t& count);
    // The frame's first step over particles [first, end): gravity into velocity over each lane's step,
    // the per-frame velocity cleared, and the spin too when a rotation module adds it afresh.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, const float steps[4], bool rotationModulesRun) const;
    // The gravity the modifier multiplies: none with a zero modifier, else the physics scene's.
    Vector3f GetGravity() const;

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startSizeY;
    MinMaxCurve startSizeZ;
    MinMaxCurve startRotationX;
    MinMaxCurve startRotationY;
    MinMaxCurve startRotation;
    float randomizeRotationDirection = 0;
    int32_t maxNumParticles = 1000;
    // The most a read keeps: far beyond what a frame can draw, and a damaged limit with a large burst
    // then asks for a few hundred megabytes at most where it asked for gigabytes per stream.
    static constexpr int32_t kMaxStoredParticleLimit = 1000000;
    bool size3D = false;
    bool rotation3D = false;
    MinMaxCurve gravityModifier;
    // Version 1 kept the inherited share of the emitter velocity here; the module list hands it to
    // the inherit-velocity module after the read.
    float inheritVelocity = 0;
    // Not stored; the system seeds it from its random seed whenever it restarts.
    Random4 random;
    // What an emission with explicit parameters lays over the start values; the defaults change nothing.
    ColorRGBA32 emitColor{255, 255, 255, 255};
    Vector3f emitSizeScale{1, 1, 1};
    Vector3f emitRotation{0, 0, 0};
    Vector3f emitAxisOfRotation{0, 0, 0};

private:
    // Sizes, rotations, spin, colour, axis and the per-particle extras of one block of four.
    void WriteBlockAttributes(ParticleBuffer& particles, size_t block, float t, const uint32_t seeds[4],
                              const Vector3f& axisOfRotation, bool procedural);
};

template <class TransferFunction> void InitialModule::Transfer(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else
    {
        transfer.SetFieldVersion(kVersion);
        enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startSizeY, "startSizeY");
        transfer.Transfer(startSizeZ, "startSizeZ");
        transfer.Transfer(startRotationX, "startRotationX");
        transfer.Transfer(startRotationY, "startRotationY");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(randomizeRotationDirection, "randomizeRotationDirection");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
        transfer.Transfer(size3D, "size3D");
        transfer.Transfer(rotation3D, "rotation3D");
        bool floatGravity = false;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
                transfer.Transfer(inheritVelocity, "inheritVelocity");
            floatGravity = transfer.IsStoredVersionAtMost(2);
        }
        transfer.Align();
        if (floatGravity)
        {
            float gravity = 0;
            transfer.Transfer(gravity, "gravityModifier");
            gravityModifier.minMaxState = kMinMaxCurveConstant;
            gravityModifier.scalar = gravity;
            gravityModifier.BuildOptimized();
        }
        else
            transfer.Transfer(gravityModifier, "gravityModifier");
    }
}
