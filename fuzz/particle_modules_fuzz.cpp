// Reads mutated particle module data in both byte orders: every module with a stored form, in the
// order a particle system stores them, each followed by its check, then evaluates and bounds the
// curves the read left. Curve key counts come from the data: each read must refuse or take its input
// without touching memory outside what it allocated, and no curve read may break its evaluation.
// Input: the modules' stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/Modules/TrailModule.h"
#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "fuzz/FuzzLog.h"

namespace particlemodulesfuzz
{
struct Modules
{
    InitialModule initial;
    EmissionModule emission;
    ColorModule color;
    UVModule uv;
    ClampVelocityModule clampVelocity;
    NoiseModule noise;
    CollisionModule collision;
    TrailModule trail;

    static const char* GetTypeString() { return "ParticleModulesFuzz"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(initial, "InitialModule");
        initial.Validate();
        transfer.Transfer(emission, "EmissionModule");
        emission.Validate();
        transfer.Transfer(color, "ColorModule");
        transfer.Transfer(uv, "UVModule");
        uv.CheckConsistency();
        transfer.Transfer(clampVelocity, "ClampVelocityModule");
        clampVelocity.Validate();
        transfer.Transfer(noise, "NoiseModule");
        noise.CheckConsistency();
        transfer.Transfer(collision, "CollisionModule");
        collision.Validate();
        transfer.Transfer(trail, "TrailModule");
        trail.CheckConsistency();
    }
};

float Exercise(const MinMaxCurve& curve)
{
    float sum = curve.Evaluate(0.3f, 0.7f) + curve.FindMinMax().second;
    if (curve.optimized || curve.SupportsSegmentedForm())
        sum += curve.FindMinMaxIntegrated().first + curve.FindMinMaxDoubleIntegrated().second;
    return sum;
}

template <class Backend> void Read(dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    Modules modules;
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(modules, "Base");
    transfer.GetCachedReader().End();
    volatile float sink = 0;
    for (const MinMaxCurve* curve : {&modules.initial.startLifetime, &modules.initial.startSize,
                                     &modules.emission.rateOverTime, &modules.noise.remap, &modules.trail.lifetime})
        sink = sink + Exercise(*curve);
    sink = sink + modules.color.gradient.Evaluate(0.4f, 0.6f).r;
}
} // namespace particlemodulesfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace particlemodulesfuzz;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    Read<ReadTransfer>(bytes, 0);
    Read<ReadSwappedTransfer>(bytes, kTransferOptionReadSwapped);
    return 0;
}
