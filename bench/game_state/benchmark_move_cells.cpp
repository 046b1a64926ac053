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
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace movebench
{
using TessalyEngine::Vector2;

// A seeded square board with 22 % blocked cells and 10 % held by units of either side; the mover, of the
// other side and unmoved (range 3, so paths up to 6 and a dash ring), stands in the middle.
struct Board
{
    int32_t size = 0;
    std::vector<char> drawn;

    char At(int32_t x, int32_t y) const { return drawn[static_cast<size_t>(y * size + x)]; }
    // The mover's own side ('B') passes; its own cell is the start.
    bool Enterable(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < size && y < size && At(x, y) != '#' && At(x, y) != 'A';
    }
};

Board Generate(int32_t size)
{
    Board board{size, std::vector<char>(static_cast<size_t>(size * size), '.')};
    std::mt19937 random(static_cast<uint32_t>(size * 7919));
    for (char& cell : board.drawn)
    {
        const uint32_t roll = random() % 100;
        cell = roll < 22 ? '#' : roll < 27 ? 'A' : roll < 32 ? 'B' : '.';
    }
    board.drawn[static_cast<size_t>((size / 2) * size + size / 2)] = 'M';
    return board;
}

float Diagonal(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const float dx = static_cast<float>(std::abs(bx - ax));
    const float dy = static_cast<float>(std::abs(by - ay));
    return dx + dy - 0.5f * std::min(dx, dy);
}

// The walk and dash cells by one Dijkstra flood bounded by the path limit.
std::set<std::pair<int32_t, int32_t>> FloodFill(const Board& board, int32_t range)
{
    const int32_t start = (board.size / 2) * board.size + board.size / 2;
    std::vector<float> cost(board.drawn.size(), INFINITY);
    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const float limit = static_cast<float>(2 * range);
    cost[static_cast<size_t>(start)] = 0;
    open.push({0.0f, start});
    std::set<std::pair<int32_t, int32_t>> cells;
    while (!open.empty())
    {
        const auto [g, at] = open.top();
        open.pop();
        if (g > cost[static_cast<size_t>(at)])
            continue;
        const int32_t x = at % board.size;
        const int32_t y = at / board.size;
        if (board.At(x, y) == '.')
            cells.insert({x, y});
        for (int32_t i = x - 1; i <= x + 1; i++)
        {
            for (int32_t j = y - 1; j <= y + 1; j++)
            {
                if ((i == x && j == y) || !board.Enterable(i, j))
                    continue;
                const float next = g + Diagonal(x, y, i, j);
                const int32_t id = j * board.size + i;
                if (next <= limit && next < cost[static_cast<size_t>(id)])
                {
                    cost[static_cast<size_t>(id)] = next;
                    open.push({next, id});
                }
            }
        }
    }
    return cells;
}

Game::GridUnit* MakeUnit(int32_t group)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Unit"));
    object->AddComponent<Game::ActionResolver>()->group = group;
    return object->AddComponent<Game::GridUnit>();
}

struct EngineBoard
{
    pravix::Ref<Game::GridBoard> board;
    pravix::Ref<Game::GridBoard::CellTable> cells;
    pravix::Ref<Game::GridUnit> mover;
};

EngineBoard Build(const Board& source)
{
    servicesbench::StartWorld();
    EngineBoard made;
    made.board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<Game::GridBoard>();
    made.cells = pravix::NewObject<Game::GridBoard::CellTable>();
    made.board->cells = made.cells;
    made.mover = MakeUnit(1);
    for (int32_t y = 0; y < source.size; y++)
    {
        for (int32_t x = 0; x < source.size; x++)
        {
            auto* cell =
                pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"))->AddComponent<Game::GridCell>();
            cell->point = Vector2(static_cast<float>(x), static_cast<float>(y));
            const char drawn = source.At(x, y);
            cell->kind = drawn == '#'   ? Game::GridCell::kBlocked
                         : drawn == '.' ? Game::GridCell::kFree
                                        : Game::GridCell::kOccupied;
            if (drawn == 'A' || drawn == 'B')
                cell->occupant = MakeUnit(drawn == 'A' ? 0 : 1)->GetGameObject();
            if (drawn == 'M')
            {
                cell->occupant = made.mover->GetGameObject();
                made.mover->cellX = cell->point.x;
                made.mover->cellY = cell->point.y;
            }
            made.cells->Add(cell->point, cell);
        }
    }
    return made;
}

void ShowMoveCells(benchmark::State& state)
{
    const Board board = Generate(static_cast<int32_t>(state.range(0)));
    EngineBoard engine = Build(board);
    Game::GridBoard::SetInstance(engine.board);
    engine.mover->ShowMoveCells();
    std::set<std::pair<int32_t, int32_t>> shown;
    for (int32_t i = 0; i < engine.mover->moveCells->Count(); i++)
    {
        const Vector2 cell = (*engine.mover->moveCells)[i];
        shown.insert({static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y)});
    }
    if (shown != FloodFill(board, engine.mover->moveRange))
    {
        state.SkipWithError("the move cells differ from the flood fill's");
        return;
    }
    for (auto _ : state)
    {
        engine.mover->ShowMoveCells();
        engine.mover->ClearMoveCells();
    }
    state.counters["cells"] = static_cast<double>(shown.size());
}

void FloodFillReference(benchmark::State& state)
{
    const Board board = Generate(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FloodFill(board, 3));
    state.counters["cells"] = static_cast<double>(FloodFill(board, 3).size());
}
} // namespace movebench

BENCHMARK(movebench::ShowMoveCells)->Arg(15)->Arg(32);
BENCHMARK(movebench::FloodFillReference)->Arg(15)->Arg(32);
