// Size by speed over 65,536 particles: the module's pass, speeds four at a time by the refined reciprocal
// square root, against a scalar loop of the same remap and curve with std::sqrt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/SizeModule.h"

namespace sizebyspeedbench
{
constexpr size_t kParticleCount = 65536;
constexpr float kRangeEnd = 20;

void Fill(ParticleBuffer& particles)
{
    particles.Reserve(kParticleCount);
    particles.Resize(kParticleCount);
    for (size_t i = 0; i < kParticleCount; ++i)
    {
        const float k = float(i);
        particles.velocity.x[i] = std::sin(k * 0.37f) * 15;
        particles.velocity.y[i] = std::cos(k * 0.11f) * 15;
        particles.velocity.z[i] = std::sin(k * 0.05f + 1) * 15;
        particles.animatedVelocity.x[i] = particles.animatedVelocity.z[i] = 0;
        particles.animatedVelocity.y[i] = 1;
        particles.randomSeed[i] = uint32_t(i * 2654435761u);
    }
}

// The speed mapped over (0, kRangeEnd), scaled by a ramp from 0 to 2 through its fast form.
void SetUp(SizeBySpeedModule& module)
{
    module.curve.minMaxState = kMinMaxCurveCurve;
    module.curve.scalar = 2;
    module.curve.SetLinearRamp();
    module.curve.BuildOptimized();
    module.range = Vector2f(0, kRangeEnd);
}

void BM_SizeBySpeedPass(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    SizeBySpeedModule module;
    SetUp(module);
    std::vector<float> sizes(kParticleCount, 1);
    for (auto _ : state)
    {
        module.EvaluateSizes(particles, sizes.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(sizes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_SizeBySpeedPass);

void BM_ScalarSizeBySpeedWithSqrt(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    SizeBySpeedModule module;
    SetUp(module);
    const float scale = 1.0f / kRangeEnd;
    std::vector<float> sizes(kParticleCount, 1);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            const float x = particles.velocity.x[i] + particles.animatedVelocity.x[i];
            const float y = particles.velocity.y[i] + particles.animatedVelocity.y[i];
            const float z = particles.velocity.z[i] + particles.animatedVelocity.z[i];
            const float t = std::clamp(std::sqrt(x * x + y * y + z * z) * scale, 0.0f, 1.0f);
            sizes[i] *= std::max(0.0f, module.curve.upper.Evaluate(t));
        }
        benchmark::DoNotOptimize(sizes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ScalarSizeBySpeedWithSqrt);
} // namespace sizebyspeedbench
