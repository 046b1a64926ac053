#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/Random4.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salt of a particle's place between the two curves or constants of each axis.
inline constexpr uint32_t kForceRandomSalt = 306581307u;

// A constant, curved or random acceleration over each particle's life, in local or world axes.
class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ForceModule"; }
    // Keeps the switch: a reset system keeps its force module on or off.
    void ResetToDefaults();
    // Adds force × step to the velocity of particles [first, end), first a multiple of 4.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, const float steps[4]);
    // The closed form of the force over every particle's age so far, added to its velocity and position.
    void IntegrateProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                             ParticleBuffer& particles) const;
    // The box the force can displace a particle by over a life of T; a world-space force's box is carried
    // through the given world-to-simulation matrix.
    void CalculateBounds(Vector3f& outMin, Vector3f& outMax, const Matrix4x4f& matrix, float lifetime) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            TransferEnabled(transfer);
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
            transfer.Transfer(z, "z");
            transfer.Transfer(inWorldSpace, "inWorldSpace");
            transfer.Transfer(randomizePerFrame, "randomizePerFrame");
            transfer.Align();
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // Not stored; the system seeds it from its random seed whenever it restarts.
    Random4 random;
};
