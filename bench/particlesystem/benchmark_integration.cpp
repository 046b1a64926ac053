// One simulation step of 100,000 particles, a hundredth of which die in it: ageing, moving by velocity
// and animated velocity, and the kill pass that moves the last particle into each dead one. The engine's
// particle update over its buffer against a plain structure-of-arrays loop doing the same work. Both
// restore the same starting particles before every step, so that copy is in both figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace integrationbench
{
constexpr size_t kParticleCount = 100000;
constexpr float kStep = 0.02f;

// The starting particles: every hundredth one ends its life in this step.
struct Start
{
    std::vector<float> position, velocity, age, invLifetime;
    Start() : position(kParticleCount), velocity(kParticleCount), age(kParticleCount), invLifetime(kParticleCount)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            position[i] = float(i % 97);
            velocity[i] = float(i % 13) - 6;
            invLifetime[i] = 0.5f;
            age[i] = i % 100 == 0 ? 99.5f : float(i % 90);
        }
    }
};

const Start& GetStart()
{
    static const Start start;
    return start;
}

void Restore(ParticleBuffer& particles)
{
    const Start& start = GetStart();
    particles.Resize(kParticleCount);
    for (ParticleVectorStreams* streams : {&particles.position, &particles.velocity})
        for (ParticleStream<float>* axis : {&streams->x, &streams->y, &streams->z})
            std::copy(start.position.begin(), start.position.end(), axis->data());
    for (ParticleStream<float>* axis :
         {&particles.animatedVelocity.x, &particles.animatedVelocity.y, &particles.animatedVelocity.z})
        std::copy(start.velocity.begin(), start.velocity.end(), axis->data());
    std::copy(start.age.begin(), start.age.end(), particles.agePercent.data());
    std::copy(start.invLifetime.begin(), start.invLifetime.end(), particles.invStartLifetime.data());
}

void BM_ParticleSystemIntegrateAndKill(benchmark::State& state)
{
    static const bool started = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        return true;
    }();
    (void)started;
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    system->GetParticles().Reserve((kParticleCount + 31) & ~size_t(31));
    for (auto _ : state)
    {
        Restore(system->GetParticles());
        system->UpdateParticles(0, kStep);
        benchmark::DoNotOptimize(system->GetParticles().position.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
    Object::DestroyAndFree(system);
}
BENCHMARK(BM_ParticleSystemIntegrateAndKill);

struct PlainParticles
{
    std::vector<float> x, y, z, vx, vy, vz, ax, ay, az, age, inv;
};

void BM_PlainSoAIntegrateAndKill(benchmark::State& state)
{
    const Start& start = GetStart();
    PlainParticles p;
    for (std::vector<float>* stream : {&p.x, &p.y, &p.z, &p.vx, &p.vy, &p.vz, &p.ax, &p.ay, &p.az, &p.age, &p.inv})
        stream->resize(kParticleCount);
    for (auto _ : state)
    {
        for (std::vector<float>* stream : {&p.x, &p.y, &p.z, &p.vx, &p.vy, &p.vz})
            std::copy(start.position.begin(), start.position.end(), stream->begin());
        for (std::vector<float>* stream : {&p.ax, &p.ay, &p.az})
            std::copy(start.velocity.begin(), start.velocity.end(), stream->begin());
        std::copy(start.age.begin(), start.age.end(), p.age.begin());
        std::copy(start.invLifetime.begin(), start.invLifetime.end(), p.inv.begin());
        size_t count = kParticleCount;
        for (size_t i = 0; i < count; ++i)
            p.age[i] = std::min(p.age[i] + kStep * 100.0f * p.inv[i], 100.00001f);
        for (size_t i = 0; i < count; ++i)
        {
            p.x[i] += (p.vx[i] + p.ax[i]) * kStep;
            p.y[i] += (p.vy[i] + p.ay[i]) * kStep;
            p.z[i] += (p.vz[i] + p.az[i]) * kStep;
        }
        for (size_t i = count; i-- > 0;)
        {
            if (!(p.age[i] > 100.0f))
                continue;
            --count;
            for (std::vector<float>* stream :
                 {&p.x, &p.y, &p.z, &p.vx, &p.vy, &p.vz, &p.ax, &p.ay, &p.az, &p.age, &p.inv})
                (*stream)[i] = (*stream)[count];
        }
        benchmark::DoNotOptimize(p.x.data());
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_PlainSoAIntegrateAndKill);
} // namespace integrationbench
