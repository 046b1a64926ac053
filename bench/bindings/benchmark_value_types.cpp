#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Vector3.h"

// The managed vector and matrix operations against the engine's native math on the same data.
namespace valuetypebench
{
constexpr int kCount = 1024;

std::vector<Vector3f> NativePoints()
{
    std::vector<Vector3f> points(kCount);
    for (int i = 0; i < kCount; i++)
        points[i] = Vector3f(static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 13) * 0.5f, 1.0f + i * 1e-3f);
    return points;
}

std::vector<TessalyEngine::Vector3> ManagedPoints()
{
    std::vector<TessalyEngine::Vector3> points;
    for (const Vector3f& p : NativePoints())
        points.emplace_back(p.x, p.y, p.z);
    return points;
}

// Normalise, cross with the next point and accumulate. The managed Normalise guards against a zero
// length, which none of these points has.
void ManagedVectorOps(benchmark::State& state)
{
    const std::vector<TessalyEngine::Vector3> points = ManagedPoints();
    using TessalyEngine::Vector3;
    for (auto _ : state)
    {
        Vector3 sum;
        for (int i = 0; i + 1 < kCount; i++)
            sum = Vector3::Add(sum, Vector3::CrossProduct(Vector3::Normalise(points[i]), points[i + 1]));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}

void NativeVectorOps(benchmark::State& state)
{
    const std::vector<Vector3f> points = NativePoints();
    for (auto _ : state)
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (int i = 0; i + 1 < kCount; i++)
            sum = sum + Cross(Normalize(points[i]), points[i + 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}

// A 4x4 product, the point transform of every point into an output array, then the sum of the output:
// the native side's batch transform writes its output, so the managed side writes one too.
void ManagedMatrixOps(benchmark::State& state)
{
    const std::vector<TessalyEngine::Vector3> points = ManagedPoints();
    std::vector<TessalyEngine::Vector3> out(kCount);
    TessalyEngine::Matrix4x4 a = TessalyEngine::Matrix4x4::IdentityMatrix();
    a.m03 = 1.0f;
    a.m01 = 0.5f;
    const TessalyEngine::Matrix4x4 b = TessalyEngine::Matrix4x4::IdentityMatrix();
    for (auto _ : state)
    {
        const TessalyEngine::Matrix4x4 m = TessalyEngine::Matrix4x4::Multiply(a, b);
        for (int i = 0; i < kCount; i++)
            out[i] = m.TransformPointAffine(points[i]);
        TessalyEngine::Vector3 sum;
        for (const TessalyEngine::Vector3& p : out)
            sum = TessalyEngine::Vector3::Add(sum, p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void NativeMatrixOps(benchmark::State& state)
{
    const std::vector<Vector3f> points = NativePoints();
    std::vector<Vector3f> out(kCount);
    Matrix4x4f a;
    a.MakeIdentity();
    a.Get(0, 3) = 1.0f;
    a.Get(0, 1) = 0.5f;
    Matrix4x4f b;
    b.MakeIdentity();
    for (auto _ : state)
    {
        Matrix4x4f m = a;
        m.MultiplyInPlace(b);
        m.TransformPoints(points.data(), sizeof(Vector3f), out.data(), sizeof(Vector3f), kCount);
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (const Vector3f& p : out)
            sum = sum + p;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(ManagedVectorOps)->Name("ValueTypes/Vector/Managed");
BENCHMARK(NativeVectorOps)->Name("ValueTypes/Vector/Native");
BENCHMARK(ManagedMatrixOps)->Name("ValueTypes/Matrix/Managed");
BENCHMARK(NativeMatrixOps)->Name("ValueTypes/Matrix/Native");
} // namespace valuetypebench
