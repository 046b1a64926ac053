#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "bench/game_actions/BenchActionsWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace markingbench
{
using TessalyEngine::Vector2;

constexpr int32_t kSize = 30;
constexpr float kRange = 10;

// A seeded square board with 22 % blocked cells and 8 % held by the acting unit's own side, which its paths
// pass through; the acting unit stands in the middle.
std::vector<char> Generate()
{
    std::vector<char> drawn(static_cast<size_t>(kSize * kSize), '.');
    std::mt19937 random(7919);
    for (char& cell : drawn)
    {
        const uint32_t roll = random() % 100;
        cell = roll < 22 ? '#' : roll < 30 ? 'A' : '.';
    }
    drawn[static_cast<size_t>((kSize / 2) * kSize + kSize / 2)] = 'M';
    return drawn;
}

float Diagonal(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const float dx = static_cast<float>(std::abs(bx - ax));
    const float dy = static_cast<float>(std::abs(by - ay));
    return dx + dy - 0.5f * std::min(dx, dy);
}

// The marked cells by one Dijkstra flood bounded by the range, kept within the range's diagonal distance.
std::set<std::pair<int32_t, int32_t>> FloodFill(const std::vector<char>& drawn)
{
    const int32_t centre = kSize / 2;
    const int32_t start = centre * kSize + centre;
    std::vector<float> cost(drawn.size(), INFINITY);
    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(start)] = 0;
    open.push({0.0f, start});
    std::set<std::pair<int32_t, int32_t>> cells;
    while (!open.empty())
    {
        const auto [g, at] = open.top();
        open.pop();
        if (g > cost[static_cast<size_t>(at)])
            continue;
        const int32_t x = at % kSize;
        const int32_t y = at / kSize;
        if (Diagonal(centre, centre, x, y) <= kRange)
            cells.insert({x, y});
        for (int32_t i = x - 1; i <= x + 1; i++)
            for (int32_t j = y - 1; j <= y + 1; j++)
            {
                if ((i == x && j == y) || i < 0 || j < 0 || i >= kSize || j >= kSize ||
                    drawn[static_cast<size_t>(j * kSize + i)] == '#')
                    continue;
                const float next = g + Diagonal(x, y, i, j);
                const int32_t id = j * kSize + i;
                if (next <= kRange && next < cost[static_cast<size_t>(id)])
                {
                    cost[static_cast<size_t>(id)] = next;
                    open.push({next, id});
                }
            }
    }
    return cells;
}

Game::GridUnit* MakeUnit()
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Unit"));
    object->AddComponent<Game::ActionResolver>()->group = 0;
    return object->AddComponent<Game::GridUnit>();
}

void MarkReachableCells(benchmark::State& state)
{
    const std::vector<char> drawn = Generate();
    const auto world = actionsbench::StartWorld();
    auto* board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<Game::GridBoard>();
    board->cells = pravix::NewObject<Game::GridBoard::CellTable>();
    Game::GridUnit* owner = MakeUnit();
    for (int32_t y = 0; y < kSize; y++)
        for (int32_t x = 0; x < kSize; x++)
        {
            auto* cell =
                pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"))->AddComponent<Game::GridCell>();
            cell->point = Vector2(static_cast<float>(x), static_cast<float>(y));
            const char what = drawn[static_cast<size_t>(y * kSize + x)];
            cell->kind = what == '#'   ? Game::GridCell::kBlocked
                         : what == '.' ? Game::GridCell::kFree
                                       : Game::GridCell::kOccupied;
            if (what == 'A')
                cell->occupant = MakeUnit()->GetGameObject();
            if (what == 'M')
            {
                cell->occupant = owner->GetGameObject();
                owner->cellX = cell->point.x;
                owner->cellY = cell->point.y;
            }
            board->cells->Add(cell->point, cell);
        }
    Game::GridBoard::SetInstance(board);
    auto* action = owner->GetGameObject()->AddComponent<Game::ActionScriptBase>();
    action->owner = owner;
    action->targetMode = Game::ActionScriptBase::kReachableCells;
    action->range = kRange;
    action->ShowTargets(false, false);
    std::set<std::pair<int32_t, int32_t>> marked;
    for (int32_t i = 0; i < owner->targetCells->Count(); i++)
    {
        const Vector2 cell = (*owner->targetCells)[i];
        marked.insert({static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y)});
    }
    if (marked != FloodFill(drawn))
    {
        state.SkipWithError("the marked cells differ from the flood fill's");
        return;
    }
    for (auto _ : state)
    {
        action->ShowTargets(false, false);
        owner->ClearTargetCells();
    }
    state.counters["cells"] = static_cast<double>(marked.size());
}

void FloodFillReference(benchmark::State& state)
{
    const std::vector<char> drawn = Generate();
    for (auto _ : state)
        benchmark::DoNotOptimize(FloodFill(drawn));
    state.counters["cells"] = static_cast<double>(FloodFill(drawn).size());
}
} // namespace markingbench

BENCHMARK(markingbench::MarkReachableCells)->Unit(benchmark::kMillisecond);
BENCHMARK(markingbench::FloodFillReference)->Unit(benchmark::kMillisecond);
