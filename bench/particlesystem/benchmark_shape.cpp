// Placing 100,000 new particles: on a sphere surface and on a 10,000-triangle mesh by area, through the
// shape module's four-lane code, against a scalar loop that draws the same kind of numbers and calls
// libm's sqrt, cos and sin per particle. Both reset the particles before every placement.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"

namespace shapebench
{
constexpr size_t kParticleCount = 100000;
constexpr int kGridSide = 71;

void Start()
{
    static const bool started = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        return true;
    }();
    (void)started;
}

void Reset(ParticleBuffer& particles)
{
    particles.Resize(kParticleCount);
    for (ParticleStream<float>* axis : {&particles.position.x, &particles.position.y, &particles.position.z,
                                        &particles.velocity.x, &particles.velocity.y})
        std::fill(axis->data(), axis->data() + kParticleCount, 0.0f);
    std::fill(particles.velocity.z.data(), particles.velocity.z.data() + kParticleCount, 1.0f);
    std::fill(particles.color.data(), particles.color.data() + kParticleCount, ColorRGBA32(255, 255, 255, 255));
}

float Fraction(Rand& random)
{
    return float(random.Get() & 0x7FFFFF) * (1.0f / 8388607.0f);
}

void BM_ShapeSphereSurface(benchmark::State& state)
{
    ParticleBuffer particles;
    particles.Reserve((kParticleCount + 31) & ~size_t(31));
    ShapeModule shape;
    shape.type = kSphereSurface;
    shape.radius = 2;
    shape.Reseed(1);
    for (auto _ : state)
    {
        Reset(particles);
        shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
        benchmark::DoNotOptimize(particles.position.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ShapeSphereSurface);

void BM_ScalarLibmSphereSurface(benchmark::State& state)
{
    ParticleBuffer particles;
    particles.Reserve((kParticleCount + 31) & ~size_t(31));
    Rand random(1);
    for (auto _ : state)
    {
        Reset(particles);
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            const float z = 1 - 2 * Fraction(random);
            const float phi = 6.2831855f * (1 - Fraction(random));
            const float ring = std::sqrt(1 - z * z);
            const float x = ring * std::cos(phi), y = ring * std::sin(phi);
            const float speed = std::sqrt(particles.velocity.x[i] * particles.velocity.x[i] +
                                          particles.velocity.y[i] * particles.velocity.y[i] +
                                          particles.velocity.z[i] * particles.velocity.z[i]);
            particles.position.x[i] += 2 * x;
            particles.position.y[i] += 2 * y;
            particles.position.z[i] += 2 * z;
            particles.velocity.x[i] = x * speed;
            particles.velocity.y[i] = y * speed;
            particles.velocity.z[i] = z * speed;
        }
        benchmark::DoNotOptimize(particles.position.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_ScalarLibmSphereSurface);

// A grid of 71 × 71 vertices, two triangles per cell: 9,800 triangles of varied areas.
Mesh* MakeGridMesh()
{
    std::vector<Vector3f> positions;
    for (int y = 0; y < kGridSide; ++y)
        for (int x = 0; x < kGridSide; ++x)
            positions.emplace_back(float(x) + 0.3f * float((x * y) % 5), float(y), float((x + y) % 3));
    std::vector<int32_t> indices;
    for (int y = 0; y + 1 < kGridSide; ++y)
        for (int x = 0; x + 1 < kGridSide; ++x)
        {
            const int32_t a = y * kGridSide + x, b = a + 1, c = a + kGridSide, d = c + 1;
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->SetVertices(positions.data(), positions.size());
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, 0);
    return mesh;
}

void BM_ShapeMeshTriangles(benchmark::State& state)
{
    Start();
    Mesh* mesh = MakeGridMesh();
    ParticleBuffer particles;
    particles.Reserve((kParticleCount + 31) & ~size_t(31));
    {
        ShapeModule shape;
        shape.type = kMeshAsset;
        shape.placementMode = kMeshPlacementTriangle;
        shape.m_Mesh.SetInstanceID(mesh->GetInstanceID());
        shape.ResolveMesh();
        shape.Reseed(1);
        shape.PrepareMesh(Matrix4x4f::identity);
        for (auto _ : state)
        {
            Reset(particles);
            shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
            benchmark::DoNotOptimize(particles.position.x.data());
            benchmark::ClobberMemory();
        }
        shape.ReleaseFrameData();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
    Object::DestroyAndFree(mesh);
}
BENCHMARK(BM_ShapeMeshTriangles);

// The same area search over the same triangles, one particle at a time with libm's sqrt for the
// normalisation the output does.
void BM_ScalarLibmMeshTriangles(benchmark::State& state)
{
    Start();
    Mesh* mesh = MakeGridMesh();
    std::vector<Vector3f> positions(mesh->GetVertexCount());
    mesh->GetVertices(positions.data());
    dynamic_array<int32_t> indices(kMemTempAlloc);
    mesh->GetIndices(indices, 0);
    struct Triangle
    {
        float area;
        int32_t a, b, c;
    };
    std::vector<Triangle> triangles;
    float total = 0;
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        const Vector3f& a = positions[indices[k]];
        const float area = Magnitude(Cross(positions[indices[k + 1]] - a, positions[indices[k + 2]] - a)) * 0.5f;
        triangles.push_back({area, indices[k], indices[k + 1], indices[k + 2]});
        total += area;
    }
    std::sort(triangles.begin(), triangles.end(), [](const Triangle& l, const Triangle& r) { return l.area > r.area; });
    ParticleBuffer particles;
    particles.Reserve((kParticleCount + 31) & ~size_t(31));
    Rand random(1);
    for (auto _ : state)
    {
        Reset(particles);
        for (size_t i = 0; i < kParticleCount; ++i)
        {
            const float target = total * (1 - Fraction(random));
            float sum = 0;
            size_t t = 0;
            for (; t + 1 < triangles.size(); ++t)
            {
                sum += triangles[t].area;
                if (sum >= target)
                    break;
            }
            float u = Fraction(random), v = Fraction(random);
            if (u + v > 1)
            {
                u = 1 - u;
                v = 1 - v;
            }
            const Triangle& tri = triangles[t];
            const Vector3f p = positions[tri.a] * u + positions[tri.b] * v + positions[tri.c] * (1 - u - v);
            const float length = std::sqrt(Dot(p, p));
            particles.position.x[i] += p.x;
            particles.position.y[i] += p.y;
            particles.position.z[i] += p.z;
            particles.velocity.x[i] = length > 0 ? p.x / length : 1;
        }
        benchmark::DoNotOptimize(particles.position.x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
    Object::DestroyAndFree(mesh);
}
BENCHMARK(BM_ScalarLibmMeshTriangles);
} // namespace shapebench
