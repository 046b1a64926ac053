#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "bench/game_actions/BenchActionsWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/FixedStrikeAction.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/tests/DrawnUnitView.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridSearchLog.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace computerturnbench
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

// The Old Keep at its first party turn, as bench/game_world draws it: the wall with its gap, the party
// ('a'..'e') on the left, the raiders ('A'..'C') on the right and the crate, which the battle places apart.
const std::vector<std::string> kKeep = {
    "...#..A", "...#...", "ab.#...", "cd...#B", "e..#...", "...#...", "...#..C",
};
const Vector2 kCrate(4, 1);

// The raiders as the campaign makes them: the scripted logic with one sure rule, the grunt's fixed strike
// of range 1 at the top threat, and a sight over the whole board; every unit with a view and a move range
// of 2.
class KeepBattle : public Game::BattleFixture
{
public:
    KeepBattle()
    {
        pravix::NewObject<GameObject>(Game::EffectSpawner::MarkerParentName());
        Draw(kKeep);
        // The crate holds its cell for the raiders' side, as a breakable target does, and is no unit.
        auto* crate = pravix::NewObject<GameObject>(pravix::Str("Crate"));
        crate->AddComponent<Game::ActionResolver>()->group = 1;
        Game::GridCell* crateCell = Cell(kCrate.x, kCrate.y);
        crateCell->kind = Game::GridCell::kOccupied;
        crateCell->occupant = crate;
        for (int32_t line = 0; line < static_cast<int32_t>(kKeep.size()); line++)
            for (int32_t x = 0; x < static_cast<int32_t>(kKeep[line].size()); x++)
            {
                const float y = static_cast<float>(kKeep.size() - 1 - static_cast<size_t>(line));
                Game::GridCell* cell = Cell(static_cast<float>(x), y);
                cell->GetTransform()->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), y, 0));
            }
        auto* layer = pravix::NewObject<GameObject>(pravix::Str("Units"));
        layer->AddComponent<Game::KitePanel>();
        hub->markerTransform = layer->GetTransform();
        hub->introRunning = false;
        auto* entry = pravix::NewObject<Game::ContentEntry>();
        entry->shareRadiusBase = 0;
        Game::ContentDatabase::currentEntry = entry;
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            Game::GridUnit* unit = Unit(i);
            unit->GetTransform()->SetParent(layer->GetTransform(), false);
            unit->GetTransform()->SetPosition(TessalyEngine::Vector3(unit->cellX, unit->cellY, 0));
            Game::AttachDrawnTestView(unit)->animation->SetFramesPerSecond(12);
            unit->moveRange = 2;
            unit->actions = pravix::NewObject<pravix::List<pravix::Ref<Game::ActionScriptBase>>>();
            if (unit->GetGroup() != 1)
                continue;
            auto* logic = unit->GetGameObject()->AddComponent<Game::ScriptedUnitAI>();
            logic->sightRadius = 12;
            logic->useDesignated = false;
            auto* strike =
                pravix::NewObject<GameObject>(pravix::Str("Grunt Strike"))->AddComponent<Game::FixedStrikeAction>();
            strike->range = 1;
            auto* rule = pravix::NewObject<Game::UnitAIRule>();
            rule->action = strike;
            auto* rules = pravix::Array<pravix::Ref<Game::UnitAIRule>>::New(1);
            (*rules)[0] = rule;
            logic->rulesA = rules;
            logic->SetUp();
        }
        world.Step();
    }
    ~KeepBattle() { Game::ContentDatabase::currentEntry = nullptr; }

    // The first raider, the unit listed after the party.
    Game::GridUnit* Raider() { return Unit(hub->partySize); }

    // The first raider's turn through the unit's own routines until it closes: the frames it took, or -1
    // when it did not close within 900.
    int32_t PlayTurn()
    {
        Game::GridUnit* unit = Raider();
        Game::UnitAI* logic = unit->GetGameObject()->GetComponent<Game::UnitAI>();
        unit->acted = unit->moved = unit->done = false;
        unit->StartCoroutine(unit->MakeTurnStartRoutine().Get());
        for (int32_t frames = 0; frames < 900; frames++)
        {
            if (!unit->turnStarted && !logic->IsTurnRunning())
                return frames;
            world.Step();
        }
        return -1;
    }
};

// The battle of the turn played last, and the searches that turn ran.
struct Run
{
    std::unique_ptr<KeepBattle> battle;
    Game::GridBoard::SearchLog searches;
};

Run& TheRun()
{
    static Run run;
    return run;
}

void NewBattle()
{
    actionsbench::PrepareProcess();
    Run& run = TheRun();
    run.battle.reset();
    run.battle = std::make_unique<KeepBattle>();
}

// The first raider's whole turn on the Keep: its threat list, the rule's choice, the strike's target cells
// marked, its move cells, the walk toward its top threat frame by frame on the fixed clock, and the end of
// its turn; each on a battle made anew, out of the timing. The searches it ran are kept for the reference.
void ComputerTurn(benchmark::State& state)
{
    Run& run = TheRun();
    int32_t frames = 0;
    for (auto _ : state)
    {
        NewBattle();
        run.searches.clear();
        Game::GridBoard::RecordSearches(&run.searches);
        const auto start = std::chrono::steady_clock::now();
        frames = run.battle->PlayTurn();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Game::GridBoard::RecordSearches(nullptr);
        if (frames < 0 || run.searches.empty())
        {
            state.SkipWithError(frames < 0 ? "the turn did not end" : "the turn ran no search");
            return;
        }
        // The reference runs them again on the board as the turn left it, which holds for its raider's.
        Game::GridUnit* raider = run.battle->Raider();
        for (const Game::GridBoard::SearchRecord& search : run.searches)
        {
            if (search.mover != raider)
            {
                state.SkipWithError("the turn ran a search for another unit");
                return;
            }
        }
        state.SetIterationTime(seconds);
    }
    state.counters["searches"] = static_cast<double>(run.searches.size());
    state.counters["frames"] = static_cast<double>(frames);
}

// The last turn's searches alone, in its order, on the battle as that turn left it: the cell its raider
// left and the one it took both pass for it, so each search is the one the turn ran.
void ComputerTurnSearches(benchmark::State& state)
{
    Run& run = TheRun();
    if (run.searches.empty())
    {
        state.SkipWithError("no turn was recorded");
        return;
    }
    const std::vector<Game::GridBoard::SearchRecord>& searches = run.searches;
    Game::GridBoard* board = Game::GridBoard::Instance();
    for (auto _ : state)
    {
        for (const Game::GridBoard::SearchRecord& search : searches)
            benchmark::DoNotOptimize(board->IsReachableWithin(search.mover, search.start, search.goal, 1e9f));
    }
    state.counters["searches"] = static_cast<double>(searches.size());
}
} // namespace computerturnbench

BENCHMARK(computerturnbench::ComputerTurn)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(computerturnbench::ComputerTurnSearches)->Unit(benchmark::kMicrosecond);
