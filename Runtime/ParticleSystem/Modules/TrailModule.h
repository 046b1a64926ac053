#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Buffer/TrailRecords.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"

// Records a trail of points behind a share of the particles, drawn as a ribbon.
class TrailModule : public ParticleSystemModule
{
public:
    TrailModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "TrailModule"; }
    void ResetToDefaults();
    void CheckConsistency();
    // Lays the records out for particleCapacity particles; a pointsPerParticle of -1 keeps the current
    // one. Histories survive growth, but not a new ring length: then every ring starts empty.
    static void GrowRecords(TrailRecords& records, size_t particleCapacity, int32_t pointsPerParticle);
    static void ResetRecords(TrailRecords& records);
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
};
