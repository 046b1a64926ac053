#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/managed_ui/UiBenchWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/graphics/UiGraphicBase.h"

namespace managedui
{
// A plain quad graphic on the vertex-helper path.
class BenchGraphic : public TessalyEngine::UI::UiGraphicBase
{
    PRAVIX_OBJECT(BenchGraphic, TessalyEngine::UI::UiGraphicBase)
public:
    BenchGraphic() { SetUseLegacyMeshGeneration(false); }
};
} // namespace managedui

PRAVIX_DEFINE_CLASS(managedui::BenchGraphic, TessalyEngine::UI::UiGraphicBase, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                    "BenchGraphic")
{
}

namespace managedui
{
namespace
{
constexpr int kQuads = 1000;
constexpr size_t kQuadBytes = 4 * sizeof(TessalyEngine::UIVertex);

// Quads of 20 x 10 on one parent; never torn down, the graphics stay reachable through the array.
pravix::Array<pravix::Ref<BenchGraphic>>* Quads()
{
    static pravix::Ref<pravix::Array<pravix::Ref<BenchGraphic>>> quads;
    if (quads)
        return quads;
    EnsureUiWorld();
    quads = pravix::Array<pravix::Ref<BenchGraphic>>::New(kQuads);
    auto* parent = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("quads"));
    parent->AddComponent<TessalyEngine::RectTransform>();
    for (int i = 0; i < kQuads; i++)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("quad"));
        object->AddComponent<TessalyEngine::RectTransform>()->SetSizeDelta(TessalyEngine::Vector2(20.0f, 10.0f));
        object->GetTransform()->SetParent(parent->GetTransform());
        object->AddComponent<TessalyEngine::CanvasRenderer>();
        quads->Data()[i] = object->AddComponent<BenchGraphic>();
    }
    return quads;
}

// Each quad's vertices built into the shared helper, written into the shared mesh and handed to its
// renderer, as the render stage does for a graphic whose vertices are stale.
void RebuildQuadGeometry(benchmark::State& state)
{
    auto* quads = Quads();
    for (auto _ : state)
    {
        for (int i = 0; i < kQuads; i++)
            quads->Data()[i]->UpdateGeometry();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// The least the same work can cost: copying each quad's 240 bytes of vertices once.
void CopyQuadVertices(benchmark::State& state)
{
    std::vector<unsigned char> source(kQuadBytes * kQuads, 1);
    std::vector<unsigned char> target(kQuadBytes * kQuads);
    for (auto _ : state)
    {
        for (int i = 0; i < kQuads; i++)
            std::memcpy(target.data() + i * kQuadBytes, source.data() + i * kQuadBytes, kQuadBytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
} // namespace
} // namespace managedui

BENCHMARK(managedui::RebuildQuadGeometry)->Name("UiGraphic/RebuildQuadGeometry/1000");
BENCHMARK(managedui::CopyQuadVertices)->Name("UiGraphic/MemcpyQuadVertices/1000");
