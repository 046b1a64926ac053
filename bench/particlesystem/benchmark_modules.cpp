// The modules over a particle's life on 100,000 particles: curl noise on one worker against four, and the
// size, velocity and rotation passes in groups of four against a plain loop of the same formulas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace modulebench
{
constexpr size_t kParticleCount = 100000;

void Fill(ParticleBuffer& particles)
{
    particles.EnsureAngularVelocity();
    particles.Reserve((kParticleCount + 31) & ~size_t(31));
    particles.Resize(kParticleCount);
    for (size_t i = 0; i < kParticleCount; ++i)
    {
        const float k = float(i);
        particles.position.x[i] = std::sin(k * 0.37f) * 20;
        particles.position.y[i] = std::cos(k * 0.11f) * 20;
        particles.position.z[i] = std::sin(k * 0.05f + 1) * 20;
        particles.velocity.x[i] = particles.velocity.y[i] = particles.velocity.z[i] = 1;
        particles.animatedVelocity.x[i] = particles.animatedVelocity.y[i] = particles.animatedVelocity.z[i] = 0;
        particles.angularVelocity.z[i] = 0;
        particles.rotation.z[i] = 0;
        particles.size.x[i] = 1;
        particles.randomSeed[i] = uint32_t(i * 2654435761u);
        particles.agePercent[i] = float(i % 100);
        particles.invStartLifetime[i] = 0.5f;
    }
}

// value·t over the life, with its fast form.
void SetRamp(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = value;
    curve.SetLinearRamp();
    curve.BuildOptimized();
}

void RunNoise(benchmark::State& state, int workers)
{
    if (workers > 1)
        CreateWorkerJobQueue("Tessaly Job System", "Worker Thread", workers);
    ParticleBuffer particles;
    Fill(particles);
    NoiseModule noise;
    noise.octaves = 2;
    ParticleSystemMainSettings settings;
    for (auto _ : state)
    {
        noise.Update(settings, particles, 0, kParticleCount, 0.02f, 1);
        benchmark::DoNotOptimize(particles.animatedVelocity.x.data());
        benchmark::ClobberMemory();
    }
    if (workers > 1)
        StopJobSystem();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}

void BM_NoiseFourWorkers(benchmark::State& state)
{
    RunNoise(state, 4);
}
BENCHMARK(BM_NoiseFourWorkers)->UseRealTime();

void BM_NoiseOneThread(benchmark::State& state)
{
    RunNoise(state, 1);
}
BENCHMARK(BM_NoiseOneThread)->UseRealTime();

// The ramp's fast form at t, as the curve holds it.
float Ramp(const MinMaxCurve& curve, float t)
{
    return curve.upper.Evaluate(t);
}

void BM_SizeOverLifetimePass(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    SizeModule size;
    SetRamp(size.curve, 2);
    std::vector<float> sizes(kParticleCount + 3, 1);
    for (auto _ : state)
    {
        size.ApplySizeOverLifetime(particles, sizes.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(sizes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_SizeOverLifetimePass);

void BM_ScalarSizeOverLifetime(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    MinMaxCurve curve;
    SetRamp(curve, 2);
    std::vector<float> sizes(kParticleCount + 3, 1);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
            sizes[i] *= std::max(0.0f, Ramp(curve, particles.agePercent[i] * 0.01f));
        benchmark::DoNotOptimize(sizes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ScalarSizeOverLifetime);

void BM_VelocityOverLifetimePass(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    VelocityModule velocity;
    SetRamp(velocity.x, 1);
    SetRamp(velocity.y, 2);
    SetRamp(velocity.z, 3);
    ParticleSystemMainSettings settings;
    ParticleSystemState system;
    for (auto _ : state)
    {
        velocity.Update(settings, system, particles, 0, kParticleCount);
        benchmark::DoNotOptimize(particles.animatedVelocity.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_VelocityOverLifetimePass);

void BM_ScalarVelocityOverLifetime(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    MinMaxCurve curves[3];
    for (int k = 0; k < 3; ++k)
        SetRamp(curves[k], float(k + 1));
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            particles.animatedVelocity.x[i] += Ramp(curves[0], t);
            particles.animatedVelocity.y[i] += Ramp(curves[1], t);
            particles.animatedVelocity.z[i] += Ramp(curves[2], t);
        }
        benchmark::DoNotOptimize(particles.animatedVelocity.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ScalarVelocityOverLifetime);

void BM_RotationOverLifetimePass(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    RotationModule rotation;
    SetRamp(rotation.curve, 2);
    for (auto _ : state)
    {
        rotation.Update(particles, 0.5f, 0, kParticleCount);
        benchmark::DoNotOptimize(particles.angularVelocity.z.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_RotationOverLifetimePass);

void BM_ScalarRotationOverLifetime(benchmark::State& state)
{
    ParticleBuffer particles;
    Fill(particles);
    MinMaxCurve curve;
    SetRamp(curve, 2);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            const float sign = RotationDirection(particles.randomSeed[i], 0.5f);
            particles.angularVelocity.z[i] += sign * Ramp(curve, particles.agePercent[i] * 0.01f);
        }
        benchmark::DoNotOptimize(particles.angularVelocity.z.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ScalarRotationOverLifetime);
} // namespace modulebench
