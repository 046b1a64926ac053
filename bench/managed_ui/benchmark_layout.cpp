#include <benchmark/benchmark.h>

#include "bench/managed_ui/UiBenchWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/layout/GridLayoutGroup.h"
#include "managed/ui/layout/LayoutRebuilder.h"

namespace managedui
{
namespace
{
using TessalyEngine::RectTransform;
using TessalyEngine::Vector2;

constexpr int kCells = 1000;
constexpr int kColumns = 40;
constexpr float kCell = 10.0f;

struct Grid
{
    pravix::Ref<RectTransform> root;
    pravix::Ref<pravix::Array<pravix::Ref<RectTransform>>> cells;
};

// 1,000 cells of 10 x 10 in 40 fixed columns; never torn down, the objects stay reachable through the roots.
Grid& Cells()
{
    static Grid grid;
    if (grid.root)
        return grid;
    EnsureUiWorld();
    auto* parent = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("grid"));
    grid.root = parent->AddComponent<RectTransform>();
    grid.root->SetSizeDelta(Vector2(kColumns * kCell, kCells / kColumns * kCell));
    auto* layout = parent->AddComponent<TessalyEngine::UI::GridLayoutGroup>();
    layout->SetCellSize(Vector2(kCell, kCell));
    layout->SetConstraint(TessalyEngine::UI::GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(kColumns);
    grid.cells = pravix::Array<pravix::Ref<RectTransform>>::New(kCells);
    for (int i = 0; i < kCells; i++)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("cell"));
        grid.cells->Data()[i] = object->AddComponent<RectTransform>();
        object->GetTransform()->SetParent(parent->GetTransform());
    }
    return grid;
}

// The four layout passes over the grid: sizes, then the cells' sizes and places.
void LayoutGridThroughRebuilder(benchmark::State& state)
{
    Grid& grid = Cells();
    for (auto _ : state)
        TessalyEngine::UI::LayoutRebuilder::RebuildNow(grid.root);
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The same rectangle writes in a loop that already knows where every cell goes.
void PlaceCellsByHand(benchmark::State& state)
{
    Grid& grid = Cells();
    for (auto _ : state)
    {
        for (int i = 0; i < kCells; i++)
        {
            RectTransform* cell = grid.cells->Data()[i];
            cell->SetAnchorMin(Vector2(0.0f, 1.0f));
            cell->SetAnchorMax(Vector2(0.0f, 1.0f));
            cell->SetSizeDelta(Vector2(kCell, kCell));
            cell->SetInsetAndSizeFromParentEdge(TessalyEngine::kRectTransformEdgeLeft,
                                                static_cast<float>(i % kColumns) * kCell, kCell);
            cell->SetInsetAndSizeFromParentEdge(TessalyEngine::kRectTransformEdgeTop,
                                                static_cast<float>(i / kColumns) * kCell, kCell);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
} // namespace
} // namespace managedui

BENCHMARK(managedui::LayoutGridThroughRebuilder)->Name("UiLayout/GridThroughRebuilder/1000");
BENCHMARK(managedui::PlaceCellsByHand)->Name("UiLayout/PlaceCellsByHand/1000");
