#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
struct NoiseJobData;
struct ParticleSystemMainSettings;

// How an update's particle range is spread over jobs of about 500 particles, each a multiple of 4 long
// but the last.
struct NoiseJobSplit
{
    size_t first = 0;
    size_t end = 0;
    size_t count = 0;
    size_t length = 0;

    static NoiseJobSplit For(size_t first, size_t end);
    size_t Begin(size_t job) const { return first + job * length; }
    size_t End(size_t job) const { return end < Begin(job + 1) ? end : Begin(job + 1); }
};

// Pushes particles through a scrolling noise field of one to four octaves.
class NoiseModule : public ParticleSystemModule
{
public:
    NoiseModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "NoiseModule"; }
    void ResetToDefaults();
    void CheckConsistency();
    // The field stands where it started again; on every restart of the system.
    void ResetScroll() { m_ScrollOffset = 0; }
    float GetScrollOffset() const { return m_ScrollOffset; }
    // Drifts the field by the step of the range's first particle, then adds the field's velocity to the
    // animated velocity of particles [first, end) on jobs, and waits for them. systemTime is the cycle's.
    void Update(const ParticleSystemMainSettings& settings, ParticleBuffer& particles, size_t first, size_t end,
                float deltaTime, float systemTime);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(strength, "strength");
            transfer.Transfer(strengthY, "strengthY");
            transfer.Transfer(strengthZ, "strengthZ");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
            transfer.Transfer(frequency, "frequency");
            transfer.Transfer(damping, "damping");
            transfer.Align();
            transfer.Transfer(octaves, "octaves");
            transfer.Transfer(octaveMultiplier, "octaveMultiplier");
            transfer.Transfer(octaveScale, "octaveScale");
            transfer.Transfer(quality, "quality");
            transfer.Transfer(scrollSpeed, "scrollSpeed");
            transfer.Transfer(remap, "remap");
            transfer.Transfer(remapY, "remapY");
            transfer.Transfer(remapZ, "remapZ");
            transfer.Transfer(remapEnabled, "remapEnabled");
        }
    }

    MinMaxCurve strength;
    MinMaxCurve strengthY;
    MinMaxCurve strengthZ;
    bool separateAxes = false;
    float frequency = 0.5f;
    bool damping = true;
    int32_t octaves = 1;
    float octaveMultiplier = 0.5f;
    float octaveScale = 2;
    // 0 one-dimensional, 1 two-dimensional, 2 three-dimensional noise.
    int32_t quality = 2;
    MinMaxCurve scrollSpeed;
    MinMaxCurve remap;
    MinMaxCurve remapY;
    MinMaxCurve remapZ;
    bool remapEnabled = false;

private:
    // Spreads [first, end) over jobs that all sample the same field, and waits for them.
    void SplitJobs(ParticleBuffer& particles, size_t first, size_t end, uint32_t randomSeed, int dimensions) const;

    // Not stored: how far the field has drifted.
    float m_ScrollOffset = 0;
};
