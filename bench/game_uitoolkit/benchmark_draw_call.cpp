#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "UiToolkitBenchWorld.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace
{
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

constexpr int32_t kQuads = 10000;
constexpr int32_t kVertices = kQuads * 4;

// A draw call whose lists hold 10,000 quads; one fill beforehand trims the stores to them, as a panel's
// steady redraws leave them.
Game::UIDrawCall* FilledDrawCall()
{
    uitoolkitbench::EnsureScene();
    static Game::UIDrawCall* drawCall = nullptr;
    if (drawCall != nullptr)
        return drawCall;
    drawCall = Game::UIDrawCall::CreateObject(nullptr);
    for (int32_t i = 0; i < kVertices; ++i)
    {
        drawCall->vertices->Add(Vector3(static_cast<float>(i & 255), static_cast<float>(i >> 8), 0.0f));
        drawCall->textureCoordinates->Add(Vector2(0.5f, 0.5f));
        drawCall->colours->Add(Color32());
    }
    drawCall->FillMesh(kQuads);
    return drawCall;
}

void BM_FillMesh(benchmark::State& state)
{
    Game::UIDrawCall* drawCall = FilledDrawCall();
    for (auto _ : state)
    {
        // The stores keep what the last fill held; the widgets' appends only set the counts again.
        drawCall->vertices->count = kVertices;
        drawCall->textureCoordinates->count = kVertices;
        drawCall->colours->count = kVertices;
        drawCall->FillMesh(kQuads);
        benchmark::DoNotOptimize(drawCall->GetTriangleCount());
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_CopyVertexBytes(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kVertices) * (sizeof(Vector3) + sizeof(Vector2) + sizeof(Color32));
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

BENCHMARK(BM_FillMesh)->Name("UIDrawCall/FillMesh/10000");
BENCHMARK(BM_CopyVertexBytes)->Name("UIDrawCall/MemcpyVertexBytes/10000");
} // namespace
