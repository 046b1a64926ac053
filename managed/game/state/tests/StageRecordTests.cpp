#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Random.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/HealTotalRule.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/tests/BattleFlowFixture.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

namespace Game
{
// A stance as the battle gives one: it raises its unit's defence by its amount when it starts.
class HeldEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(HeldEffect, UnitEffectBase)
public:
    HeldEffect() = default;
    PRAVIX_MESSAGE(void, Start) override
    {
        UnitEffectBase::Start();
        GetComponent<ActionResolver>()->defence += amount;
    }
    PRAVIX_FIELD(amount, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game

GAME_CLASS(HeldEffect, Game::UnitEffectBase) {}

namespace Game
{
namespace
{
using NameList = pravix::List<pravix::Ref<pravix::String>>;
using GoalList = pravix::List<pravix::Ref<ConditionRule>>;

// Party unit a, units A and B of the other side, and the board objects Crate and Barrel on the lower row.
class StageRecord : public BattleFlow
{
public:
    StageRecord()
    {
        Draw({".a.A.B", "......"});
        crate = AddObject("Crate", 1);
        barrel = AddObject("Barrel", 4);
        for (int32_t stage = 0; stage < 2; stage++)
        {
            entry->stringLists->Add(pravix::NewObject<NameList>());
            entry->goalLists->Add(pravix::NewObject<GoalList>());
        }
        entry->subEntryCount = 2;
        hub->stageIndex = 0;
        world.Step();
    }

    BoardObject* AddObject(const char* name, float x)
    {
        TessalyEngine::GameObject* object = New(name);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->maxHealth = 3;
        info->health = 3;
        BoardObject* placed = object->AddComponent<BoardObject>();
        placed->gridPosition = TessalyEngine::Vector2(x, 0);
        board->currentLayout->boardObjects->Add(placed);
        return placed;
    }

    // Every unit standing and unspent, nothing marked, no names, goals or thresholds.
    void Reset()
    {
        GameContentLists::Instance()->markedUnits->Clear();
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = Unit(i);
            unit->GetGameObject()->SetActive(true);
            unit->GetInfo()->health = 10;
            unit->acted = unit->moved = unit->done = false;
        }
        for (BoardObject* object : {crate.Get(), barrel.Get()})
            object->GetComponent<ActionResolver>()->health = 3;
        (*entry->stringLists)[0]->Clear();
        entry->thresholds->Clear();
        entry->roundGoals->Clear();
        hub->battleOver = false;
    }
    void Mark(GridUnit* unit) { GameContentLists::Instance()->markedUnits->Add(unit); }
    void Name(const char* name) { (*entry->stringLists)[0]->Add(pravix::Str(name)); }
    GridCell* CellAt(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y)); }
    // The engine generator's next eight draws.
    static std::vector<int32_t> NextDraws()
    {
        std::vector<int32_t> draws;
        for (int i = 0; i < 8; i++)
            draws.push_back(TessalyEngine::Random::Range(0, 1000000));
        return draws;
    }

    pravix::Ref<BoardObject> crate;
    pravix::Ref<BoardObject> barrel;
};

struct ClearCase
{
    const char* what;
    SubEntryKind mode;
    std::function<void(StageRecord&)> setUp;
    bool cleared;
};

TEST_F(StageRecord, EachBattleModeHasItsOwnStageClearTest)
{
    auto only = [](std::vector<int32_t> marked)
    {
        return [marked](StageRecord& s)
        {
            for (int32_t index : marked)
                s.Mark(s.Unit(index));
        };
    };
    const ClearCase cases[] = {
        {"0: only marked opposing units left", SubEntryKind::Story, only({1, 2}), true},
        {"0: an unmarked opposing unit left", SubEntryKind::Story, only({2}), false},
        {"1: no names listed", SubEntryKind::Skirmish, [](StageRecord&) {}, true},
        {"1: a board object standing", SubEntryKind::Skirmish, [](StageRecord& s) { s.Name("Crate"); }, false},
        {"1: no board object standing", SubEntryKind::Skirmish,
         [](StageRecord& s)
         {
             s.Name("Crate");
             s.crate->GetComponent<ActionResolver>()->health = 0;
             s.barrel->GetComponent<ActionResolver>()->health = 0;
         },
         true},
        {"2: never", SubEntryKind::Defence, only({1, 2}), false},
        {"3: never", SubEntryKind::Escort, only({1, 2}), false},
        {"above 9: never", SubEntryKind::Tutorial, only({1, 2}), false},
        {"4: enough names and nobody opposing", SubEntryKind::Hold,
         [](StageRecord& s)
         {
             s.Name("Crate");
             s.entry->thresholds->Add(1);
             s.Unit(1)->GetGameObject()->SetActive(false);
             s.Unit(2)->GetGameObject()->SetActive(false);
         },
         true},
        {"6: the leader comes before any standing unit", SubEntryKind::Collect,
         [](StageRecord& s)
         {
             s.Unit(1)->GetGameObject()->SetName(pravix::Str("A Leader"));
             s.Mark(s.Unit(1));
             s.Mark(s.Unit(2));
         },
         true},
        {"6: a standing unit before the leader", SubEntryKind::Collect,
         [](StageRecord& s)
         {
             s.Unit(1)->GetGameObject()->SetName(pravix::Str("A Leader"));
             s.Mark(s.Unit(2));
             s.Mark(s.Unit(1));
         },
         false},
        {"6: nobody standing", SubEntryKind::Collect,
         [](StageRecord& s)
         {
             s.Mark(s.Unit(2));
             s.Unit(2)->GetInfo()->health = 0;
         },
         true},
        {"7: no marked unit", SubEntryKind::Boss, [](StageRecord&) {}, true},
        {"7: a marked unit", SubEntryKind::Boss, only({2}), false},
        {"8: always", SubEntryKind::Interlude, [](StageRecord&) {}, true},
        {"9: always", SubEntryKind::Battle, [](StageRecord&) {}, true},
    };
    for (const ClearCase& c : cases)
    {
        Reset();
        SetMode(c.mode);
        c.setUp(*this);
        EXPECT_EQ(c.cleared, hub->IsStageCleared()) << c.what;
        EXPECT_EQ(c.cleared, Unit(0)->done) << c.what << ": a cleared stage spends its units";
        Unit(1)->GetGameObject()->SetName(pravix::Str("A"));
    }
    Reset();
    SetMode(SubEntryKind::Hold);
    Name("Crate");
    entry->thresholds->Add(2);
    Unit(1)->GetGameObject()->SetActive(false);
    Unit(2)->GetGameObject()->SetActive(false);
    EXPECT_FALSE(hub->IsStageCleared()) << "4: fewer names than the threshold fails with nobody opposing";
    EXPECT_TRUE(hub->battleOver);
    EXPECT_EQ(1, entry->thresholds->Count());
    Reset();
    Name("Crate");
    Name("Barrel");
    entry->thresholds->Add(2);
    Unit(1)->GetGameObject()->SetActive(false);
    Unit(2)->GetGameObject()->SetActive(false);
    EXPECT_TRUE(hub->IsStageCleared());
    EXPECT_EQ(0, entry->thresholds->Count()) << "the threshold is consumed";
}

TEST_F(StageRecord, ARoundGoalOfThreeClearsInRoundThreeAndIsConsumed)
{
    SetMode(SubEntryKind::Rescue);
    entry->roundGoals->Add(3);
    entry->roundGoals->Add(9);
    for (int32_t round : {1, 2, 3})
    {
        hub->roundNumber = round;
        EXPECT_EQ(round == 3, hub->IsStageCleared()) << "round " << round;
    }
    ASSERT_EQ(1, entry->roundGoals->Count()) << "the goal is consumed";
    EXPECT_EQ(9, (*entry->roundGoals)[0]);
}

TEST_F(StageRecord, StageObjectsStandAgainHeldInTheHoldingModeAndBlockedInTheOthers)
{
    Name("Crate");
    (*entry->stringLists)[1]->Add(pravix::Str("Barrel"));
    for (BoardObject* object : {crate.Get(), barrel.Get()})
    {
        object->GetComponent<ActionResolver>()->health = 0;
        object->GetGameObject()->SetActive(false);
    }
    SetMode(SubEntryKind::Skirmish);
    hub->ResetStageObjects();
    EXPECT_EQ(GridCell::kOccupied, CellAt(1, 0)->kind);
    EXPECT_TRUE(crate->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(3, crate->GetComponent<ActionResolver>()->health);
    EXPECT_FALSE(barrel->GetGameObject()->GetActiveSelf()) << "the holding mode takes this stage's names only";

    SetMode(SubEntryKind::Story);
    hub->ResetStageObjects();
    EXPECT_EQ(GridCell::kBlocked, CellAt(1, 0)->kind);
    EXPECT_EQ(GridCell::kBlocked, CellAt(4, 0)->kind) << "every stage from this one on";
    EXPECT_EQ(3, barrel->GetComponent<ActionResolver>()->health);
}

TEST_F(StageRecord, AResumedBattleComesBackAsSavedWithItsCountersResetAndItsRoundLoopRunning)
{
    GridUnit* a = Unit(0);
    GridUnit* foe = Unit(1);
    GridUnit* late = Unit(2);
    // Two units given one id.
    a->idText = pravix::Str("unit 2026-12-29 06:00:00.00000");
    foe->idText = pravix::Str("unit 2026-12-29 06:00:00.00000");
    late->GetGameObject()->SetActive(false);
    // In its alternate look, drawn from the look's own atlas.
    a->view->lookAtlases = pravix::NewObject<SpriteView::AtlasList>();
    a->view->lookAtlases->Add(a->GetGameObject()->AddComponent<KiteAtlas>());
    for (const char* frame : {"appear_00", "idle_00", "restore_00"})
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = pravix::Str(frame);
        (*a->view->lookAtlases)[0]->spriteList->Add(data);
    }
    a->view->altLook = true;
    hub->carriedValue = 7;
    CountedGoal* goal = pravix::NewObject<CountedGoal>();
    (*entry->goalLists)[0]->Add(goal);
    hub->SaveBattle();
    ASSERT_NE(*a->idText, *foe->idText) << "the record keeps the two apart";

    a->PlaceOnCell(0, 0);
    a->GetInfo()->health = 3;
    a->view->altLook = false;
    foe->GetInfo()->health = 4;
    late->GetGameObject()->SetActive(true);
    hub->carriedValue = 99;
    hub->battleValue = 5;
    hub->roundNumber = 4;
    hub->defeatCount = 2;
    hub->eventFlag = true;
    hub->battleOver = true;
    goal->SetCompleted(true);
    goal->achievable = false;
    auto* drops = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Drops"))->AddComponent<StageDropList>();
    StageDropList::instance = drops;
    drops->dropsMade = 3;

    hub->ResumeBattle();
    world.Step();
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_EQ(a->GetGameObject(), CellAt(1, 1)->occupant.Get());
    EXPECT_EQ(GridCell::kFree, CellAt(0, 0)->kind) << "the cell it had moved to is free again";
    EXPECT_EQ(10, a->GetInfo()->health);
    EXPECT_EQ(10, foe->GetInfo()->health) << "both units of one id come back";
    EXPECT_TRUE(a->view->altLook);
    EXPECT_TRUE(a->done && foe->done);
    EXPECT_FALSE(late->GetGameObject()->GetActiveSelf()) << "a unit the record does not know leaves";
    EXPECT_EQ(GridCell::kFree, CellAt(5, 1)->kind);
    EXPECT_EQ(7, hub->carriedValue);
    EXPECT_EQ(0, hub->battleValue);
    EXPECT_EQ(0, hub->roundNumber);
    EXPECT_EQ(0, hub->defeatCount);
    EXPECT_FALSE(hub->eventFlag);
    EXPECT_FALSE(hub->battleOver);
    EXPECT_FALSE(goal->completed);
    EXPECT_TRUE(goal->achievable);
    EXPECT_EQ(1, goal->begun);
    EXPECT_EQ(1, RunningRoundLoops());
    EXPECT_EQ(0, drops->dropsMade) << "the drop list's attempts start again";
    StageDropList::instance = nullptr;
}

TEST_F(StageRecord, ACellHalfWayIsRecordedRoundedToEven)
{
    Unit(0)->cellX = 2.5f;
    Unit(0)->cellY = 3.5f;
    hub->SaveBattle();
    GameDataStore::IntMap* record = GameDataStore::Instance()->GetIntMap(GameStateHub::BattleKey());
    pravix::String* key = pravix::String::Concat(GameStateHub::UnitKeyPrefix(), Unit(0)->idText);
    EXPECT_EQ(2, record->Get(pravix::String::Concat(key, GameStateHub::UnitXSuffix())));
    EXPECT_EQ(4, record->Get(pravix::String::Concat(key, GameStateHub::UnitYSuffix())));
}

TEST_F(StageRecord, AClearedStageTakesTheUnmarkedOpponentsAwayAndGivesTheActiveUnitItsEndButNeverUnitZero)
{
    SetMode(SubEntryKind::Interlude);
    tapper->panelFrames = 3;
    Mark(Unit(2));
    pravix::Ref<GridUnit> unmarked = Unit(1);
    for (int32_t active : {1, 0})
    {
        pravix::Ref<GridUnit> unit = Unit(active);
        unit->turnStarted = true;
        hub->activeIndex = active;
        const int32_t stage = hub->stageIndex;
        hub->StartCoroutine(hub->MakeStageRoutine().Get());
        ASSERT_TRUE(world.StepUntil([&] { return hub->stageIndex == stage + 1; }, 200));
        // The next stage's round loop is not wanted here.
        hub->StopAllCoroutines();
        EXPECT_EQ(active == 0, unit->turnStarted) << "the active unit " << active;
        EXPECT_EQ(0, hub->roundNumber);
    }
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(unmarked)) << "an unmarked opponent is removed";
    EXPECT_FALSE(hub->units->Contains(unmarked));
    EXPECT_TRUE(hub->units->Contains(Unit(1))) << "the marked one stays";
    EXPECT_EQ(GridCell::kFree, CellAt(3, 1)->kind);
}

TEST_F(StageRecord, AVictoryStoresTheResultValuesAndEndsTheBattle)
{
    SetMode(SubEntryKind::Battle);
    tapper->panelFrames = 3;
    hub->carriedValue = 12;
    hub->battleResultFlag = true;
    entry->rewardValue = 30;
    entry->stageResultFlag = true;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return hub->battleFinished; }, 200));
    world.Step(2);
    EXPECT_TRUE(PlayerProfile::IsResultSuccess());
    EXPECT_EQ("Entry", PlayerProfile::GetResultTag()->ToUTF8());
    EXPECT_EQ(12, PlayerProfile::GetResultScore());
    EXPECT_EQ(30, PlayerProfile::GetResultScoreMax());
    EXPECT_TRUE(PlayerProfile::IsResultPending());
    EXPECT_TRUE(PlayerProfile::GetResultFlag1());
    EXPECT_TRUE(PlayerProfile::GetResultFlag2());
    EXPECT_EQ(0, RunningRoundLoops()) << "no round follows a victory";
}

// Each leaves the battle through the loading scene, which takes the board with it: a case of its own.
TEST_F(StageRecord, AStoryEntryEndsInTheSceneItsIdChooses)
{
    SetMode(SubEntryKind::OpenField);
    entry->stageId = pravix::Str("the homecoming");
    TessalyEngine::Time::SetTimeScale(4.0f);
    hub->StartCoroutine(hub->MakeStageRoutine().Get());
    world.Step(2);
    EXPECT_EQ("Menu", SceneLoader::targetScene->ToUTF8()) << "the return part sends the game back";
    EXPECT_EQ(1.0f, TessalyEngine::Time::GetTimeScale());
}

TEST_F(StageRecord, AStoryEntryEndsInTheSceneItsNextNameChooses)
{
    SetMode(SubEntryKind::Finale);
    entry->stageId = pravix::Str("shore");
    entry->nextEntryName = pravix::String::Empty();
    hub->StartCoroutine(hub->MakeStageRoutine().Get());
    world.Step(2);
    EXPECT_EQ("StoryEnd", SceneLoader::targetScene->ToUTF8()) << "no next entry";
}

TEST_F(StageRecord, AStageWhoseNextModeIsTheFinaleEndsTheBattleInTheFinaleScene)
{
    SetMode(SubEntryKind::Interlude);
    tapper->panelFrames = 3;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return FrameOf("stage panel") >= 0; }, 50));
    // What the director's queue would set for what follows the stage.
    SetMode(SubEntryKind::Tutorial);
    ASSERT_TRUE(world.StepUntil([this] { return hub->battleFinished; }, 100));
    world.Step(3);
    EXPECT_EQ("Finale", SceneLoader::targetScene->ToUTF8());
    EXPECT_EQ(0, RunningRoundLoops());
}

TEST_F(StageRecord, AStoryEntryNamedWithADigitGoesOnAsItStandsAndAnyOtherTakesTheStagesName)
{
    StageProgress::SetName(pravix::Str("North"), StageProgress::GetCurrentIndex());
    EXPECT_EQ("Harbour2", GameStateHub::NextStoryEntryName(pravix::Str("Harbour2"))->ToUTF8());
    EXPECT_EQ("HarbourNorth", GameStateHub::NextStoryEntryName(pravix::Str("Harbour"))->ToUTF8());
}
// The store's quit is what records the battle under way: the hub, above the store, hands it the recorder.
TEST_F(StageRecord, TheStoresQuitRecordsTheBattleUnderWay)
{
    hub->madeOnDemand = false;
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    hub->stageIndex = 1;
    hub->roundNumber = 2;
    hub->SaveBattle();
    hub->RecordRoundStart();
    store->GetGameObject()->SendMessage(pravix::Str("OnApplicationQuit"));
    int32_t stage = -1;
    int32_t round = -1;
    pravix::Ref<GameDataStore::IntMap> reinforcements;
    pravix::Ref<GameDataStore::IntMap> goals;
    pravix::Ref<GameDataStore::IntMap> state;
    pravix::Ref<GameDataStore::IntMap> members;
    ASSERT_TRUE(hub->TakeBattleInProgress(stage, round, reinforcements, goals, state, members));
    EXPECT_EQ(std::make_pair(1, 2), std::make_pair(stage, round));
}

// The quit's record of a battle under way, as its round began: its stage and round, the reinforcements on the
// board, the goals of the stages before and the round's state, taken once by the same entry's battle start at
// that stage or before it. Before the first round there is nothing to go back into, and another entry drops
// the record.
TEST_F(StageRecord, TheQuitsRecordIsTakenOnceByTheSameEntry)
{
    hub->madeOnDemand = false;
    int32_t stage = -1;
    int32_t round = -1;
    pravix::Ref<GameDataStore::IntMap> reinforcements;
    pravix::Ref<GameDataStore::IntMap> goals;
    pravix::Ref<GameDataStore::IntMap> state;
    pravix::Ref<GameDataStore::IntMap> members;
    hub->RecordBattleInProgress();
    EXPECT_FALSE(hub->TakeBattleInProgress(stage, round, reinforcements, goals, state, members))
        << "nothing before the first round";

    Unit(0)->idText = pravix::Str("unit 1 a");
    Unit(1)->idText = pravix::Str("unit 2 A");
    Unit(2)->idText = pravix::Str("unit 3 B");
    Unit(1)->contentIndex = 4;
    Unit(2)->contentIndex = 5;
    CountedGoal* met = pravix::NewObject<CountedGoal>();
    met->completed = true;
    (*entry->goalLists)[0]->Add(met);
    (*entry->goalLists)[0]->Add(pravix::NewObject<CountedGoal>());
    hub->stageIndex = 1;
    hub->roundNumber = 3;
    hub->unitsSetUp = 3;
    // The stage's record, as the battle start leaves it, then the round's.
    hub->SaveBattle();
    hub->RecordRoundStart();
    // What the round does after its start is not what the next launch goes back to.
    hub->roundNumber = 4;
    Unit(2)->GetGameObject()->SetActive(false);
    hub->RecordBattleInProgress();
    // The next launch's battle start stands at the first stage, its units numbered again from 1.
    hub->stageIndex = 0;
    hub->unitsSetUp = 1;
    ASSERT_TRUE(hub->TakeBattleInProgress(stage, round, reinforcements, goals, state, members));
    EXPECT_EQ(std::make_pair(1, 3), std::make_pair(stage, round));
    ASSERT_NE(state.Get(), nullptr);
    EXPECT_EQ(3, hub->unitsSetUp) << "later units number on from the quit's";
    int32_t index = 0;
    EXPECT_EQ(2, reinforcements->Count()) << "the other side's units";
    EXPECT_TRUE(reinforcements->TryGetValue(pravix::Str("unit 3 B"), index) && index == 5);
    int32_t completed = -1;
    EXPECT_TRUE(goals->TryGetValue(pravix::Str("0:0"), completed) && completed == 1);
    EXPECT_TRUE(goals->TryGetValue(pravix::Str("0:1"), completed) && completed == 0);
    EXPECT_FALSE(hub->TakeBattleInProgress(stage, round, reinforcements, goals, state, members)) << "taken once";
    for (pravix::String* key :
         {GameStateHub::InProgressEntryKey(), GameStateHub::InProgressStageKey(), GameStateHub::InProgressRoundKey(),
          GameStateHub::InProgressReinforcementsKey(), GameStateHub::InProgressSetUpKey(),
          GameStateHub::InProgressGoalsKey(), GameStateHub::InProgressStateKey(), GameStateHub::InProgressMembersKey()})
        EXPECT_FALSE(GameDataStore::Instance()->HasKey(key)) << key->ToUTF8() << " is left in the save";

    hub->stageIndex = 1;
    hub->RecordBattleInProgress();
    entry->GetGameObject()->SetName(pravix::Str("Another Entry"));
    EXPECT_FALSE(hub->TakeBattleInProgress(stage, round, reinforcements, goals, state, members));
    EXPECT_FALSE(GameDataStore::Instance()->HasKey(GameStateHub::InProgressEntryKey())) << "dropped";
}

// A round put back as its record began: the engine's draws go on as they went on from the round's start, and
// what the foes aim by, the units' charges and cooldowns, the goals' counts and the hub's counts are as they
// were then, whatever the round did afterwards.
TEST_F(StageRecord, ARoundPutBackDrawsAndAimsAsItsRecordBegan)
{
    GridUnit* party = Unit(0);
    GridUnit* foe = Unit(1);
    UnitAI* ai = foe->GetGameObject()->AddComponent<UnitAI>();
    ai->threats->Add(pravix::NewObject<ThreatEntry>(party, 4.0f));
    (*ai->threats)[0]->score = 1.5f;
    (*party->actions)[0]->charge = 3;
    (*foe->actions)[1]->cooldown = 2;
    HealTotalRule* heal = pravix::NewObject<HealTotalRule>();
    heal->target = 9;
    heal->total = 4;
    (*entry->goalLists)[0]->Add(heal);
    hub->defeatCount = 2;
    hub->RecordRoundStart();
    const std::vector<int32_t> draws = NextDraws();

    // The round goes on, and another launch's generator stands elsewhere.
    ai->threats->Clear();
    (*party->actions)[0]->charge = 0;
    (*foe->actions)[1]->cooldown = 0;
    heal->total = 8;
    hub->defeatCount = 5;
    TessalyEngine::Random::SetState(TessalyEngine::Random::State{{1, 2, 3, 4}});
    hub->ApplyRoundState(hub->roundState);

    const std::vector<int32_t> again = NextDraws();
    EXPECT_EQ(again, draws);
    ASSERT_EQ(ai->threats->Count(), 1);
    EXPECT_EQ((*ai->threats)[0]->unit.Get(), party);
    EXPECT_EQ((*ai->threats)[0]->weight, 4.0f);
    EXPECT_EQ((*ai->threats)[0]->score, 1.5f);
    EXPECT_EQ((*party->actions)[0]->charge, 3);
    EXPECT_EQ((*foe->actions)[1]->cooldown, 2);
    EXPECT_EQ(heal->total, 4);
    EXPECT_EQ(heal->target, 9);
    EXPECT_EQ(hub->defeatCount, 2);
}

// An effect the battle gave a unit before the round began comes back to the unit of the next launch, which has
// none: its class, turns and amount as they were, and it starts again, so that its change is made once more.
TEST_F(StageRecord, AnEffectTheBattleGaveComesBackWithItsTurnsWhenTheRoundIsPutBack)
{
    ActionResolver* info = Unit(0)->GetInfo();
    const int32_t defence = info->defence;
    HeldEffect* stance = info->AddEffect<HeldEffect>(0, 5, false);
    stance->amount = 2;
    world.Step();
    ASSERT_EQ(info->defence, defence + 2);
    hub->RecordRoundStart();

    // The next launch sets the unit up afresh, without the effect.
    TessalyEngine::Object::DestroyImmediate(stance);
    info->defence = defence;
    hub->ApplyRoundState(hub->roundState);
    world.Step();

    pravix::Array<pravix::Ref<HeldEffect>>* back = info->GetGameObject()->CollectComponents<HeldEffect>();
    ASSERT_EQ(back->Length(), 1);
    EXPECT_EQ((*back)[0]->amount, 2);
    EXPECT_EQ((*back)[0]->turnsLeft, 5);
    EXPECT_EQ(info->defence, defence + 2);
}

// A drop list made before the round began comes back as it was then (its items, the entry's fixed drop among
// them, and its attempts) to a launch that has made none, and making it there takes none of the round's draws,
// which a list made afresh at the next fall would.
TEST_F(StageRecord, TheDropListComesBackAsTheRoundBeganWithoutTakingTheRoundsDraws)
{
    ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    auto item = [](const char* name, bool listed)
    {
        GameItem* made = New(name)->AddComponent<GameItem>();
        made->kind = StageDropList::kDroppableKind;
        made->sortOrder = 1;
        if (listed)
            ItemCatalog::Instance()->items->Add(made->GetDisplayName(), made);
        return made;
    };
    GameItem* shard = item("Shard", true);
    item("Herb", true);
    GameItem* ore = item("Ore", true);
    GameItem* crest = item("Crest", false);
    entry->fixedDrops = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    entry->fixedDrops->Add(crest);
    StageDropList* drops = StageDropList::Instance();
    drops->items->Clear();
    for (GameItem* kept : {crest, ore, shard})
        drops->items->Add(kept);
    drops->dropsMade = 2;
    hub->RecordRoundStart();
    const std::vector<int32_t> draws = NextDraws();

    StageDropList::instance = nullptr;
    TessalyEngine::Random::SetState(TessalyEngine::Random::State{{1, 2, 3, 4}});
    hub->ApplyRoundState(hub->roundState);
    const std::vector<int32_t> again = NextDraws();
    EXPECT_EQ(again, draws);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(StageDropList::instance))
        << "the list is left to be made at the next fall";
    std::vector<std::string> names;
    for (int32_t i = 0; i < StageDropList::instance->items->Count(); i++)
        names.push_back((*StageDropList::instance->items)[i]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"Crest", "Ore", "Shard"}), names);
    EXPECT_EQ(2, StageDropList::instance->dropsMade);
    StageDropList::instance = nullptr;
}

// The quit's record with its round's state: the next battle start plays no opening (neither the intro's
// wait nor the stage's scripts, whose question the first launch answered) and goes straight into the
// recorded round, its units on their recorded cells and its draws those the round began with.
TEST_F(StageRecord, TheBattleStartGoesStraightIntoTheRecordedRoundWithoutItsOpening)
{
    hub->madeOnDemand = false;
    hub->roundNumber = 2;
    hub->SaveBattle();
    Unit(1)->cellX = 4;
    Unit(1)->cellY = 1;
    Unit(1)->GetInfo()->health = 6;
    hub->RecordRoundStart();
    const TessalyEngine::Random::State recorded = TessalyEngine::Random::GetState();
    hub->RecordBattleInProgress();

    // The next launch: the battle start from the beginning, the stage's opening script queued again.
    hub->stageIndex = -1;
    hub->roundNumber = 1;
    hub->roundState = nullptr;
    Unit(1)->cellX = 3;
    Unit(1)->cellY = 0;
    Unit(1)->GetInfo()->health = 10;
    auto* script = pravix::NewObject<ReactionDirector::Script>();
    auto* line = pravix::NewObject<ScriptLine>();
    line->partNumber = 1;
    script->Add(line);
    ReactionDirector::ScriptQueue()->Add(script);
    TessalyEngine::Random::SetState(TessalyEngine::Random::State{{9, 8, 7, 6}});
    // The scene's speech window, which the director puts away as it starts.
    pravix::Ref<TessalyEngine::GameObject> window = New(ReactionDirector::TemplateName()->ToUTF8().c_str());
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    ASSERT_TRUE(world.StepUntil([] { return RunningRoundLoops() == 1; }, 5)) << "the opening's 0.5 s wait was played";
    EXPECT_EQ(0, hub->stageIndex);
    EXPECT_EQ(2, hub->roundNumber);
    EXPECT_FALSE(hub->introRunning);
    EXPECT_EQ(0, ReactionDirector::ScriptQueue()->Count()) << "the stage's opening script is dropped, not played";
    EXPECT_EQ(std::make_pair(4.0f, 1.0f), std::make_pair(Unit(1)->cellX, Unit(1)->cellY));
    EXPECT_EQ(6, Unit(1)->GetInfo()->health);
    EXPECT_FALSE(feed->statusView->GetGameObject()->GetActiveSelf()) << "the stage's start had shown its goals";
    world.Step();
    EXPECT_FALSE(window->GetActiveSelf()) << "no director came to put the speech window away";
    EXPECT_FALSE(GameDataStore::Instance()->HasKey(GameStateHub::InProgressStateKey())) << "taken once";
    // The round loop's own record is the one put back, its draws the recorded ones.
    pravix::Ref<GameDataStore::IntMap> state = hub->roundState;
    ASSERT_NE(state.Get(), nullptr);
    int32_t word = 0;
    EXPECT_TRUE(state->TryGetValue(pravix::Str("random:0"), word) && static_cast<uint32_t>(word) == recorded.words[0]);
}

// A later stage's first round begins while the stage's start still shows the stage's goals, before it stores
// the stage's record. A quit there comes back under those goals, so the tap that closed them closes them again
// instead of reaching the board, and the stage's record is stored once they are closed, as the start stores it.
TEST_F(StageRecord, AQuitInALaterStagesFirstRoundComesBackUnderTheStagesGoals)
{
    hub->madeOnDemand = false;
    hub->SaveBattle();
    hub->stageIndex = 1;
    hub->roundNumber = 0;
    hub->RecordRoundStart();
    hub->RecordBattleInProgress();

    hub->stageIndex = -1;
    hub->savedStage = -1;
    hub->roundState = nullptr;
    tapper->panelFrames = -1;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    ASSERT_TRUE(world.StepUntil([] { return RunningRoundLoops() == 1; }, 5));
    EXPECT_EQ(1, hub->stageIndex);
    TessalyEngine::GameObject* panel = feed->statusView->GetGameObject();
    EXPECT_TRUE(panel->GetActiveSelf()) << "the stage's goals are not shown again";
    world.Step(3);
    EXPECT_LT(hub->savedStage, 1) << "the stage's record was stored under its goals";
    panel->SetActive(false);
    world.Step(2);
    EXPECT_EQ(1, hub->savedStage);
}

// A record an older launch left carries no round state: the battle start plays its opening as it did, then
// resumes the recorded round as well as it can and says so, without failing.
TEST_F(StageRecord, AnOlderRecordWithoutTheRoundsStateResumesAfterTheOpeningAndSaysSo)
{
    const LogCapture log;
    GameDataStore* store = GameDataStore::Instance();
    hub->SaveBattle();
    store->SetString(GameStateHub::InProgressEntryKey(), entry->GetGameObject()->GetName());
    store->SetInt(GameStateHub::InProgressStageKey(), 0);
    store->SetInt(GameStateHub::InProgressRoundKey(), 3);
    hub->stageIndex = -1;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    world.Step(5);
    EXPECT_EQ(-1, hub->stageIndex) << "the opening's wait comes first";
    ASSERT_TRUE(world.StepUntil([] { return RunningRoundLoops() == 1; }, 120));
    EXPECT_EQ(3, hub->roundNumber);
    EXPECT_TRUE(log.Contains(GameStateHub::NoRoundStateText()->ToUTF8()));
    EXPECT_FALSE(store->HasKey(GameStateHub::InProgressEntryKey())) << "taken once";
}
} // namespace
} // namespace Game
