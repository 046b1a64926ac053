#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
class ParticleSystem;
class SharedLightData;
struct LightCullingView;
struct VisibleLightList;

// Salts of a particle's place between the two curves or constants of its light's range and intensity.
inline constexpr uint32_t kLightRangeRandomSalt = 0xAAA0982Au;
inline constexpr uint32_t kLightIntensityRandomSalt = 0x5B5B290Au;

// Gives a share of the particles a real-time light each, copied from one template light.
class LightsModule : public ParticleSystemModule
{
public:
    LightsModule() : ParticleSystemModule(false) { ResetToDefaults(); }
    ~LightsModule() { FreeLights(); }
    LightsModule(const LightsModule&) = delete;
    LightsModule& operator=(const LightsModule&) = delete;

    static const char* GetTypeString() { return "LightsModule"; }
    // Keeps the template light.
    void ResetToDefaults();
    void CheckConsistency();
    // Restarts the choice of lit particles: the generator from the system's seed, the even share from 0.
    void SeedRandom(uint32_t seed);
    // Decides which particles from first on carry a light: evenly, ratio at a time over the count new
    // ones with the remainder carried to the next call, or each at random with chance ratio.
    void MarkNewParticles(ParticleBuffer& particles, size_t first, size_t count);
    // Main thread, before an update: holds the template light's data for it, or nothing when the light
    // is missing; another template than last time empties the active lights. meshParticles says whether
    // the renderer draws meshes, whose three sizes then scale the range by their cube root.
    void PrepareUpdate(bool meshParticles);
    // Rebuilds the frame's lights: one for each marked particle, in particle order, at its world
    // position, with its colour, size and curves as the switches say.
    void Update(ParticleSystem& system, const ParticleBuffer& particles);
    // Light culling's pass over one light type, on the main thread: refreshes each light's derived values and
    // appends the frame's lights that the camera sees, in particle order, at most maxLights of them (0: no limit),
    // counting each in count. Nothing when the template is missing, of another type or no real-time light for the
    // camera's culling mask.
    void AddVisibleLights(const LightCullingView& view, int32_t lightType, VisibleLightList& list,
                          uint64_t* count) const;
    // At the end of each update.
    void ReleaseTemplate();
    // Puts every active light back in the pool.
    void ClearLights();
    // Drops the module's reference to every light it made.
    void FreeLights();
    const dynamic_array<SharedLightData*>& GetActiveLights() const { return m_Active; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    float ratio = 0;
    bool randomDistribution = true;
    PPtr<Light> light;
    bool useParticleColor = true;
    bool sizeAffectsRange = true;
    bool alphaAffectsIntensity = true;
    MinMaxCurve rangeCurve;
    MinMaxCurve intensityCurve;
    int32_t maxLights = 20;
    // Not stored.
    Rand random;
    float ratioAccumulator = 0;

private:
    SharedLightData* m_Template = nullptr;
    int32_t m_TemplateID = 0;
    bool m_MeshParticles = false;
    // The frame's lights, and the ones kept for reuse; the pool hands out its last first.
    dynamic_array<SharedLightData*> m_Active{kMemParticles};
    dynamic_array<SharedLightData*> m_Pool{kMemParticles};
};

template <class TransferFunction> void LightsModule::Transfer(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(light, "light");
    else
    {
        TransferEnabled(transfer);
        transfer.Transfer(ratio, "ratio");
        transfer.Transfer(light, "light");
        transfer.Transfer(randomDistribution, "randomDistribution");
        transfer.Transfer(useParticleColor, "color");
        transfer.Transfer(sizeAffectsRange, "range");
        transfer.Transfer(alphaAffectsIntensity, "intensity");
        transfer.Align();
        transfer.Transfer(rangeCurve, "rangeCurve");
        transfer.Transfer(intensityCurve, "intensityCurve");
        transfer.Transfer(maxLights, "maxLights");
    }
}
