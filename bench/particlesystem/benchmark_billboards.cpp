// Billboard vertices for 10,000 view-aligned particles with the default 36-byte vertex: the engine's
// vertex kernel against memcpy of the same vertex bytes, the floor any writer of them has to pay.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Renderer/BillboardVertexKernels.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"

namespace billboardbench
{
constexpr size_t kParticleCount = 10000;

struct Scene
{
    ParticleGeometryJobData job;
    ParticleBuffer particles;
    std::vector<ColorRGBA32> colors = std::vector<ColorRGBA32>(kParticleCount, ColorRGBA32(255, 128, 0, 255));
    std::vector<float> sizes = std::vector<float>(kParticleCount, 0.5f);
    ParticleWorkArrays work;
    std::vector<uint8_t> vertices = std::vector<uint8_t>(kParticleCount * 4 * 36);

    Scene()
    {
        for (Matrix4x4f* m : {&job.worldToCamera, &job.cameraToWorld, &job.simulationToWorld, &job.simulationToCamera,
                              &job.systemRotation})
            m->MakeIdentity();
        job.maxConstantSize = 1000;
        particles.Reserve(kParticleCount);
        particles.Resize(kParticleCount);
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            particles.position.x[i] = float(i % 100);
            particles.position.y[i] = float(i / 100);
            particles.position.z[i] = -10;
            particles.velocity.x[i] = particles.velocity.y[i] = particles.velocity.z[i] = 0;
            particles.animatedVelocity.x[i] = particles.animatedVelocity.y[i] = particles.animatedVelocity.z[i] = 0;
            particles.rotation.z[i] = float(i) * 0.01f;
            particles.randomSeed[i] = uint32_t(i);
            particles.agePercent[i] = float(i % 100);
            particles.invStartLifetime[i] = 1;
        }
        work.color = colors.data();
        work.sizeX = sizes.data();
        work.sizeY = sizes.data();
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_BillboardVertexKernel(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        GenerateParticleQuadsUniform(scene.vertices.data(), scene.job, ParticleFlipChances(), scene.particles,
                                     scene.work);
        benchmark::DoNotOptimize(scene.vertices.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(scene.vertices.size()));
}
BENCHMARK(BM_BillboardVertexKernel);

void BM_MemcpyBillboardVertices(benchmark::State& state)
{
    Scene& scene = GetScene();
    GenerateParticleQuadsUniform(scene.vertices.data(), scene.job, ParticleFlipChances(), scene.particles, scene.work);
    const std::vector<uint8_t> source(scene.vertices);
    std::vector<uint8_t> destination(source.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size()));
}
BENCHMARK(BM_MemcpyBillboardVertices);
} // namespace billboardbench
