// 65,000 vertex positions set on a mesh and read back through the managed Mesh API (the access checks,
// the internal calls, the channel copies and the new array a read makes) against memcpy of their bytes in
// and out.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BindingsBenchEngine.h"
#include "bench/StreamingCopy.h"
#include "managed/engine/Mesh.h"

namespace meshchannelbench
{
constexpr int32_t kVertexCount = 65000;

pravix::Array<TessalyEngine::Vector3>* Positions()
{
    auto* positions = pravix::Array<TessalyEngine::Vector3>::New(kVertexCount);
    for (int32_t i = 0; i < kVertexCount; i++)
        positions->Data()[i] = TessalyEngine::Vector3(float(i % 256), float(i / 256), 0.5f);
    return positions;
}

void MeshApiSetAndRead(benchmark::State& state)
{
    EnsureBindingsBenchEngine();
    auto* mesh = pravix::NewObject<TessalyEngine::Mesh>();
    pravix::Array<TessalyEngine::Vector3>* positions = Positions();
    for (auto _ : state)
    {
        mesh->SetVertices(positions);
        pravix::Array<TessalyEngine::Vector3>* read = mesh->GetVertices();
        benchmark::DoNotOptimize(read->Data());
    }
    if (mesh->GetVertexCount() != kVertexCount ||
        std::memcmp(mesh->GetVertices()->Data(), positions->Data(), sizeof(TessalyEngine::Vector3) * kVertexCount))
        state.SkipWithError("the positions did not read back as set");
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(sizeof(TessalyEngine::Vector3)) * kVertexCount);
    TessalyEngine::Object::DestroyImmediate(mesh);
}

void MemcpyInAndOut(benchmark::State& state)
{
    const size_t bytes = sizeof(TessalyEngine::Vector3) * kVertexCount;
    const StreamingCopyBuffers in(bytes), out(bytes);
    for (auto _ : state)
    {
        in.Copy();
        out.Copy();
    }
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(bytes));
}
} // namespace meshchannelbench

BENCHMARK(meshchannelbench::MeshApiSetAndRead);
BENCHMARK(meshchannelbench::MemcpyInAndOut);
