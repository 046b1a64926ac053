#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Buffer/TrailRecords.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salts of a particle's trail lifetime pick and of whether it has a trail at all.
inline constexpr uint32_t kTrailLifetimeRandomSalt = 884714267u;
inline constexpr uint32_t kTrailRatioRandomSalt = 2327835488u;

// Records a trail of points behind a share of the particles, drawn as a ribbon.
class TrailModule : public ParticleSystemModule
{
public:
    TrailModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "TrailModule"; }
    void ResetToDefaults();
    void CheckConsistency();
    // Lays the records out for particleCapacity particles (never fewer than now) with rings of
    // pointsPerParticle points, at least 4; -1 keeps the current length. Every ring keeps its points,
    // moved oldest first to the start of its block when the length changes; new particles start empty.
    static void GrowRecords(TrailRecords& records, size_t particleCapacity, int32_t pointsPerParticle);
    static void ResetRecords(TrailRecords& records);
    // One step: advances the trail clock by steps[0], drops the points older than each particle's trail
    // lifetime and records the position of each trailed, living particle from first on that moved past
    // minVertexDistance.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, const float steps[4]);
    // The vertices the trail strips need this frame: 2n + 4 for each particle with n > 0 points.
    void CountVertices(const ParticleBuffer& particles);
    uint64_t GetVertexCount() const { return m_VertexCount; }
    float GetClock() const { return m_Clock; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(ratio, "ratio");
            transfer.Transfer(lifetime, "lifetime");
            transfer.Transfer(minVertexDistance, "minVertexDistance");
            transfer.Transfer(textureMode, "textureMode");
            transfer.Transfer(worldSpace, "worldSpace");
            transfer.Transfer(dieWithParticles, "dieWithParticles");
            transfer.Transfer(sizeAffectsWidth, "sizeAffectsWidth");
            transfer.Transfer(sizeAffectsLifetime, "sizeAffectsLifetime");
            transfer.Transfer(inheritParticleColor, "inheritParticleColor");
            transfer.Align();
            transfer.Transfer(colorOverLifetime, "colorOverLifetime");
            transfer.Transfer(widthOverTrail, "widthOverTrail");
            transfer.Transfer(colorOverTrail, "colorOverTrail");
        }
    }

    float ratio = 1;
    // A share of the particle's start lifetime.
    MinMaxCurve lifetime;
    float minVertexDistance = 0.2f;
    int32_t textureMode = 0;
    bool worldSpace = false;
    bool dieWithParticles = true;
    bool sizeAffectsWidth = true;
    bool sizeAffectsLifetime = false;
    bool inheritParticleColor = true;
    MinMaxGradient colorOverLifetime;
    MinMaxCurve widthOverTrail;
    MinMaxGradient colorOverTrail;

private:
    // Not stored: the time the point stamps are compared with, and this frame's vertex count.
    float m_Clock = 0;
    uint64_t m_VertexCount = 0;
};
