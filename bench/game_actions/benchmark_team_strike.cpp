#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "bench/game_actions/BenchActionsWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/TwinTeamStrikeAction.h"
#include "managed/game/actions/tests/TeamStrikeBoard.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace teamstrikebench
{
// A second of game time on the world's fixed clock.
constexpr int32_t kFrames = GameTestWorld::kFramesPerSecond;

// The seeded board of the team strike tests, four supporters ready and the foe felled by their strike.
std::unique_ptr<Game::TeamStrikes> Board()
{
    actionsbench::PrepareProcess();
    auto board = std::make_unique<Game::TeamStrikes>();
    for (const char* name : {"a", "b", "c", "d"})
        board->Support(name);
    board->Info("X")->health = 60;
    board->Probe(board->owner)->reactions = 1;
    return board;
}

// How many coroutines the strike keeps running at its busiest frame of the second.
int32_t BusiestCoroutineCount()
{
    std::unique_ptr<Game::TeamStrikes> board = Board();
    Game::TwinTeamStrikeAction* strike = board->Aim<Game::TwinTeamStrikeAction>();
    strike->StartCoroutine(strike->MakeActionRoutine(strike->CurrentStrike()).Get());
    size_t busiest = 0;
    for (int32_t frame = 0; frame < kFrames; frame++)
    {
        board->world.Step();
        busiest = std::max(busiest, GameTestWorld::WaitingCoroutines().size());
    }
    return static_cast<int32_t>(busiest);
}

// The first second of the strike: the finisher, the supporters joining and the strikes under way.
void TeamStrikeSecond(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<Game::TeamStrikes> board = Board();
        Game::TwinTeamStrikeAction* strike = board->Aim<Game::TwinTeamStrikeAction>();
        state.ResumeTiming();
        strike->StartCoroutine(strike->MakeActionRoutine(strike->CurrentStrike()).Get());
        board->world.Step(kFrames);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = kFrames;
}

pravix::Routine Idle()
{
    for (;;)
        co_yield nullptr;
}

// The same second on the same runtime with as many coroutines as the strike's busiest frame, each only
// yielding.
void EmptyCoroutinesSecond(benchmark::State& state)
{
    const int32_t count = BusiestCoroutineCount();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<Game::TeamStrikes> board = Board();
        state.ResumeTiming();
        for (int32_t i = 0; i < count; i++)
            board->owner->StartCoroutine(Idle().Get());
        board->world.Step(kFrames);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["coroutines"] = count;
}
} // namespace teamstrikebench

BENCHMARK(teamstrikebench::TeamStrikeSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(teamstrikebench::EmptyCoroutinesSecond)->Unit(benchmark::kMillisecond);
