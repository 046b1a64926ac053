#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridPathNode.h"
#include "managed/game/state/GridUnit.h"

namespace pathbench
{
using TessalyEngine::Vector2;

enum GoalKind : int64_t
{
    kReachable = 0,
    kUnreachable = 1,
    kNotACell = 2,
};

// A seeded board with 30 % blocked cells and 6 % held by each group, the mover's group 0; the cell one in
// from the top-right corner is walled in, so a goal there is a cell that no path reaches.
struct Board
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<char> drawn;

    char At(int32_t x, int32_t y) const { return drawn[static_cast<size_t>(y * width + x)]; }
    bool Enterable(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && (At(x, y) == '.' || At(x, y) == 'A');
    }
};

Board Generate(int32_t width, int32_t height)
{
    Board board{width, height, std::vector<char>(static_cast<size_t>(width * height), '.')};
    std::mt19937 random(static_cast<uint32_t>(width * 1000 + height));
    for (char& cell : board.drawn)
    {
        const uint32_t roll = random() % 100;
        cell = roll < 30 ? '#' : roll < 36 ? 'A' : roll < 42 ? 'B' : '.';
    }
    const int32_t cx = width - 2;
    const int32_t cy = height - 2;
    for (int32_t x = cx - 1; x <= cx + 1; x++)
    {
        for (int32_t y = cy - 1; y <= cy + 1; y++)
        {
            if (x < width && y < height)
                board.drawn[static_cast<size_t>(y * width + x)] = '#';
        }
    }
    board.drawn[static_cast<size_t>(cy * width + cx)] = '.';
    return board;
}

struct Result
{
    float cost = -1;
    int64_t expanded = 0;
};

float Diagonal(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const float dx = static_cast<float>(std::abs(bx - ax));
    const float dy = static_cast<float>(std::abs(by - ay));
    return dx + dy - 0.5f * std::min(dx, dy);
}

// A* (heuristic on) or Dijkstra (off) over flat ids with a binary heap; stale heap entries are skipped when
// popped instead of removed.
Result HeapSearch(const Board& board, int32_t sx, int32_t sy, int32_t gx, int32_t gy, bool heuristic)
{
    Result result;
    const auto id = [&](int32_t x, int32_t y) { return y * board.width + x; };
    std::vector<float> cost(board.drawn.size(), INFINITY);
    std::vector<uint8_t> closed(board.drawn.size(), 0);
    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto estimate = [&](int32_t x, int32_t y) { return heuristic ? Diagonal(x, y, gx, gy) : 0.0f; };
    cost[static_cast<size_t>(id(sx, sy))] = 0;
    open.push({estimate(sx, sy), id(sx, sy)});
    const bool goalIsCell = gx >= 0 && gy >= 0 && gx < board.width && gy < board.height;
    while (!open.empty())
    {
        const int32_t at = open.top().second;
        open.pop();
        if (closed[static_cast<size_t>(at)])
            continue;
        closed[static_cast<size_t>(at)] = 1;
        result.expanded++;
        const int32_t x = at % board.width;
        const int32_t y = at / board.width;
        if (goalIsCell && at == id(gx, gy))
        {
            result.cost = cost[static_cast<size_t>(at)];
            return result;
        }
        for (int32_t i = x - 1; i <= x + 1; i++)
        {
            for (int32_t j = y - 1; j <= y + 1; j++)
            {
                if ((i == x && j == y) || !board.Enterable(i, j))
                    continue;
                const int32_t next = id(i, j);
                const float g = cost[static_cast<size_t>(at)] + Diagonal(x, y, i, j);
                if (g < cost[static_cast<size_t>(next)])
                {
                    cost[static_cast<size_t>(next)] = g;
                    open.push({g + estimate(i, j), next});
                }
            }
        }
    }
    return result;
}

// The board as engine cells on the shared board, built once per size and kept for the run.
struct EngineBoard
{
    pravix::Ref<Game::GridBoard> board;
    pravix::Ref<Game::GridBoard::CellTable> cells;
    pravix::Ref<Game::GridUnit> mover;
};

Game::GridUnit* MakeUnit(int32_t group)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Unit"));
    object->AddComponent<Game::ActionResolver>()->group = group;
    return object->AddComponent<Game::GridUnit>();
}

EngineBoard& Engine(const Board& source)
{
    static std::map<const Board*, EngineBoard> boards;
    auto found = boards.find(&source);
    if (found != boards.end())
        return found->second;
    servicesbench::StartWorld();
    EngineBoard& made = boards[&source];
    made.board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<Game::GridBoard>();
    made.cells = pravix::NewObject<Game::GridBoard::CellTable>();
    made.mover = MakeUnit(0);
    for (int32_t y = 0; y < source.height; y++)
    {
        for (int32_t x = 0; x < source.width; x++)
        {
            auto* cell =
                pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"))->AddComponent<Game::GridCell>();
            cell->point = Vector2(static_cast<float>(x), static_cast<float>(y));
            const char drawn = source.At(x, y);
            cell->kind = drawn == '#'   ? Game::GridCell::kBlocked
                         : drawn == '.' ? Game::GridCell::kFree
                                        : Game::GridCell::kOccupied;
            if (drawn == 'A' || drawn == 'B')
                cell->occupant = MakeUnit(drawn == 'B' ? 1 : 0)->GetGameObject();
            made.cells->Add(cell->point, cell);
        }
    }
    made.board->cells = made.cells;
    return made;
}

const Board& BoardOf(int32_t width, int32_t height)
{
    static std::map<std::pair<int32_t, int32_t>, Board> boards;
    auto found = boards.find({width, height});
    if (found == boards.end())
        found = boards.emplace(std::pair{width, height}, Generate(width, height)).first;
    return found->second;
}

// The free cell from which the most cells are reachable (first in scan order among equals).
std::pair<int32_t, int32_t> StartOf(const Board& board)
{
    std::pair<int32_t, int32_t> start{0, 0};
    int64_t most = -1;
    for (int32_t y = 0; y < board.height; y++)
    {
        for (int32_t x = 0; x < board.width; x++)
        {
            if (board.At(x, y) != '.')
                continue;
            const int64_t reached = HeapSearch(board, x, y, -1, -1, false).expanded;
            if (reached > most)
            {
                most = reached;
                start = {x, y};
            }
        }
    }
    return start;
}

// From that start to the farthest cell it reaches, the walled-in cell, or a point off the board.
std::tuple<int32_t, int32_t, int32_t, int32_t> Query(const Board& board, int64_t kind)
{
    const auto [sx, sy] = StartOf(board);
    if (kind == kUnreachable)
        return {sx, sy, board.width - 2, board.height - 2};
    if (kind == kNotACell)
        return {sx, sy, board.width + 5, board.height + 5};
    int32_t bestX = sx;
    int32_t bestY = sy;
    float best = 0;
    for (int32_t y = 0; y < board.height; y++)
    {
        for (int32_t x = 0; x < board.width; x++)
        {
            const float cost = HeapSearch(board, sx, sy, x, y, false).cost;
            if (cost > best)
            {
                best = cost;
                bestX = x;
                bestY = y;
            }
        }
    }
    return {sx, sy, bestX, bestY};
}

float PathCost(Game::GridBoard::NodeStack* path, Vector2 start)
{
    if (path->Count() == 0)
        return -1;
    float cost = 0;
    Vector2 at = start;
    for (int32_t i = path->Count() - 1; i >= 0; i--)
    {
        cost += Game::GridBoard::DiagonalDistance(at, (*path)[i]->position);
        at = (*path)[i]->position;
    }
    return cost;
}

constexpr float kNoLimit = 1e9f;

void FindPath(benchmark::State& state)
{
    const Board& board = BoardOf(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    EngineBoard& engine = Engine(board);
    Game::GridBoard::SetInstance(engine.board);
    const auto [sx, sy, gx, gy] = Query(board, state.range(2));
    const Vector2 start(static_cast<float>(sx), static_cast<float>(sy));
    const Vector2 goal(static_cast<float>(gx), static_cast<float>(gy));
    const float expected = HeapSearch(board, sx, sy, gx, gy, false).cost;
    if (PathCost(engine.board->FindPath(engine.mover, start, goal), start) != expected)
    {
        state.SkipWithError("the path's cost differs from the Dijkstra's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.board->FindPath(engine.mover, start, goal));
    state.counters["cost"] = expected;
}

// The same query as the turns ask it of the board: whether the goal is in reach, the search alone without the
// path's node objects that FindPath makes for its caller.
void ReachTest(benchmark::State& state)
{
    const Board& board = BoardOf(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    EngineBoard& engine = Engine(board);
    Game::GridBoard::SetInstance(engine.board);
    const auto [sx, sy, gx, gy] = Query(board, state.range(2));
    const Vector2 start(static_cast<float>(sx), static_cast<float>(sy));
    const Vector2 goal(static_cast<float>(gx), static_cast<float>(gy));
    const bool reachable = HeapSearch(board, sx, sy, gx, gy, false).cost >= 0;
    if (engine.board->IsReachableWithin(engine.mover, start, goal, kNoLimit) != reachable)
    {
        state.SkipWithError("the reach test differs from the Dijkstra's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.board->IsReachableWithin(engine.mover, start, goal, kNoLimit));
}

void Reference(benchmark::State& state, bool heuristic)
{
    const Board& board = BoardOf(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const auto [sx, sy, gx, gy] = Query(board, state.range(2));
    const Result result = HeapSearch(board, sx, sy, gx, gy, heuristic);
    if (result.cost != HeapSearch(board, sx, sy, gx, gy, false).cost)
    {
        state.SkipWithError("the A*'s cost differs from the Dijkstra's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(HeapSearch(board, sx, sy, gx, gy, heuristic));
    state.counters["cost"] = result.cost;
    state.counters["expanded"] = static_cast<double>(result.expanded);
}

void HeapAStar(benchmark::State& state)
{
    Reference(state, true);
}

void Dijkstra(benchmark::State& state)
{
    Reference(state, false);
}

// The campaign's boards at their first party turn, drawn as Board draws them (the top line the highest row):
// the cells their layouts block ('#'), the party ('A') where the turn finds it, the raiders and the crate
// ('B') where they stand, as the campaign's replays find them (the Keep's, the Marsh's and the Sea Keep's in
// campaign.txt, once their stage panel is closed or their opening's lines have gone by).
struct CampaignBoard
{
    const char* name;
    std::vector<std::string> rows;
};

const CampaignBoard kCampaign[] = {
    {"Homeland", {".....B.B", "........", ".A.....B", "..A.....", "A..A....", ".A.....B"}},
    {"Pass", {".AA....#.B", "A.A......B", ".A..#....B"}},
    {"Keep", {"...#..B", "...#...", "AA.#...", "AA...#B", "A..#...", "...#B..", "...#..B"}},
    {"Marsh", {"....#..B", "AA..##..", "A.A....B", ".A..##..", "....#..B"}},
    {"Sea Keep", {".A..#...B", "A.A.....B", "AA.......", "....#...B"}},
};

const Board& CampaignBoardOf(int64_t index)
{
    static std::map<int64_t, Board> boards;
    auto found = boards.find(index);
    if (found != boards.end())
        return found->second;
    const CampaignBoard& source = kCampaign[index];
    Board board;
    board.height = static_cast<int32_t>(source.rows.size());
    board.width = static_cast<int32_t>(source.rows[0].size());
    board.drawn.resize(static_cast<size_t>(board.width * board.height));
    for (int32_t y = 0; y < board.height; y++)
    {
        for (int32_t x = 0; x < board.width; x++)
            board.drawn[static_cast<size_t>(y * board.width + x)] =
                source.rows[static_cast<size_t>(board.height - 1 - y)][static_cast<size_t>(x)];
    }
    return boards.emplace(index, std::move(board)).first->second;
}

// A party turn's searches: from each member's cell to every other cell of the board, as the turn's move
// and target cells ask them (the reach test, here with no limit).
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> TurnQueries(const Board& board)
{
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> queries;
    for (int32_t sy = 0; sy < board.height; sy++)
    {
        for (int32_t sx = 0; sx < board.width; sx++)
        {
            if (board.At(sx, sy) != 'A')
                continue;
            for (int32_t gy = 0; gy < board.height; gy++)
            {
                for (int32_t gx = 0; gx < board.width; gx++)
                {
                    if (gx != sx || gy != sy)
                        queries.emplace_back(sx, sy, gx, gy);
                }
            }
        }
    }
    return queries;
}

Vector2 Point(int32_t x, int32_t y)
{
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

void CampaignTurnSearches(benchmark::State& state)
{
    const Board& board = CampaignBoardOf(state.range(0));
    EngineBoard& engine = Engine(board);
    Game::GridBoard::SetInstance(engine.board);
    const auto queries = TurnQueries(board);
    for (const auto& [sx, sy, gx, gy] : queries)
    {
        const float cost = HeapSearch(board, sx, sy, gx, gy, false).cost;
        if (PathCost(engine.board->FindPath(engine.mover, Point(sx, sy), Point(gx, gy)), Point(sx, sy)) != cost ||
            engine.board->IsReachableWithin(engine.mover, Point(sx, sy), Point(gx, gy), kNoLimit) != (cost >= 0))
        {
            state.SkipWithError("a path's cost differs from the Dijkstra's");
            return;
        }
    }
    for (auto _ : state)
    {
        for (const auto& [sx, sy, gx, gy] : queries)
            benchmark::DoNotOptimize(
                engine.board->IsReachableWithin(engine.mover, Point(sx, sy), Point(gx, gy), kNoLimit));
    }
    state.SetLabel(kCampaign[state.range(0)].name);
    state.counters["searches"] = static_cast<double>(queries.size());
}

void CampaignTurnHeapAStar(benchmark::State& state)
{
    const Board& board = CampaignBoardOf(state.range(0));
    const auto queries = TurnQueries(board);
    for (auto _ : state)
    {
        for (const auto& [sx, sy, gx, gy] : queries)
            benchmark::DoNotOptimize(HeapSearch(board, sx, sy, gx, gy, true));
    }
    state.SetLabel(kCampaign[state.range(0)].name);
    state.counters["searches"] = static_cast<double>(queries.size());
}

void Boards(benchmark::internal::Benchmark* b)
{
    for (auto [width, height] : {std::pair{9, 6}, {20, 20}, {32, 32}})
    {
        for (int64_t kind : {kReachable, kUnreachable, kNotACell})
            b->Args({width, height, kind});
    }
}

} // namespace pathbench

BENCHMARK(pathbench::FindPath)->Apply(pathbench::Boards);
BENCHMARK(pathbench::ReachTest)->Apply(pathbench::Boards);
BENCHMARK(pathbench::HeapAStar)->Apply(pathbench::Boards);
BENCHMARK(pathbench::Dijkstra)->Apply(pathbench::Boards);
BENCHMARK(pathbench::CampaignTurnSearches)->DenseRange(0, std::size(pathbench::kCampaign) - 1);
BENCHMARK(pathbench::CampaignTurnHeapAStar)->DenseRange(0, std::size(pathbench::kCampaign) - 1);
