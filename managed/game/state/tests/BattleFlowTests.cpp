#include <gtest/gtest.h>

#include <set>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalResultsPanel.h"
#include "managed/game/state/RoundActor.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/tests/BattleFlowFixture.h"
#include "managed/game/state/tests/ThrowingStrike.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
void TurnTapper::Update()
{
    frame++;
    GameStateHub* hub = GameStateHub::Instance();
    if (hub->roundNumber != lastRound)
        Note("round " + std::to_string(lastRound = hub->roundNumber));
    if (hub->stageIndex != lastStage)
        Note("stage " + std::to_string(lastStage = hub->stageIndex));
    if (hub->inputLocked != lastLocked)
        Note((lastLocked = hub->inputLocked) ? "other side" : "party");
    MessageFeed* feed = MessageFeed::Instance();
    const bool shown = feed != nullptr && (feed->bannerA->GetGameObject()->GetActiveSelf() ||
                                           feed->bannerB->GetGameObject()->GetActiveSelf());
    if (shown != bannerShown)
        Note((bannerShown = shown) ? (feed->bannerB->GetGameObject()->GetActiveSelf() ? "banner B" : "banner A")
                                   : "banner off");
    TessalyEngine::GameObject* panel = feed != nullptr ? feed->statusView->GetGameObject() : nullptr;
    if (panel != nullptr && panel->GetActiveSelf())
    {
        if (panelShownFor++ == 0)
            Note("stage panel");
        if (panelFrames >= 0 && panelShownFor > panelFrames)
        {
            panel->SetActive(false);
            panelShownFor = 0;
        }
    }
    doneBefore.resize(static_cast<size_t>(hub->units->Count()), false);
    for (int32_t i = 0; i < hub->units->Count(); i++)
    {
        GridUnit* unit = (*hub->units)[i];
        const bool done = TessalyEngine::Object::IsAlive(unit) && unit->done;
        if (done && !doneBefore[static_cast<size_t>(i)])
            Note("done " + unit->GetGameObject()->GetName()->ToUTF8());
        doneBefore[static_cast<size_t>(i)] = done;
    }
    for (int32_t i = 0; tapping && i < hub->units->Count(); i++)
    {
        GridUnit* unit = (*hub->units)[i];
        if (!Object::IsAlive(unit) || !unit->turnStarted || !unit->commandable || unit->busy)
            continue;
        if (leaveComputerTurns && unit->GetComponent<UnitAI>() != nullptr)
            continue;
        Note("turn " + unit->GetGameObject()->GetName()->ToUTF8());
        unit->StartCoroutine(unit->MakeEndTurnRoutine().Get());
    }
}
} // namespace Game

GAME_CLASS(TurnTapper, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(CountedGoal, Game::ConditionRule) {}

namespace Game
{
// Counts the runs of its phase routine.
class CountedEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(CountedEffect, UnitEffectBase)
public:
    CountedEffect() = default;
    pravix::Routine TurnRoutine() override
    {
        runs++;
        co_return;
    }
    int32_t runs = 0;
};
} // namespace Game

GAME_CLASS(CountedEffect, Game::UnitEffectBase) {}

namespace Game
{
// At its turn step puts a fallen unit back on its feet with its turn to come, as a revive does.
class RisingEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(RisingEffect, UnitEffectBase)
public:
    RisingEffect() = default;
    pravix::Routine TurnRoutine() override
    {
        risen->GetInfo()->health = 5;
        risen->acted = risen->moved = risen->done = false;
        co_return;
    }
    pravix::Ref<GridUnit> risen;
};
} // namespace Game

GAME_CLASS(RisingEffect, Game::UnitEffectBase) {}

namespace Game
{
namespace
{
using Transcript = std::vector<std::pair<int32_t, std::string>>;

Transcript Zip(const std::vector<int32_t>& frames, const std::vector<std::string>& lines, size_t count)
{
    Transcript zipped;
    for (size_t i = 0; i < count && i < lines.size(); i++)
        zipped.push_back({frames[i], lines[i]});
    return zipped;
}

pravix::String* MarkerText(CountdownMarker* marker)
{
    return marker->numberLabel->GetText();
}

TEST_F(BattleFlow, TheBattleStartWaitsHalfASecondBeginsTheStageAndHandsOverOnceThePanelCloses)
{
    Draw({".a.A."});
    tapper->panelFrames = 20;
    auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
    CountedGoal* goal = pravix::NewObject<CountedGoal>();
    goals->Add(goal);
    entry->goalLists->Add(goals);
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    world.Step(24);
    EXPECT_EQ(-1, hub->stageIndex) << "no intro: straight to the 0.5 s wait";
    world.Step(2);
    EXPECT_EQ(0, hub->stageIndex);
    EXPECT_EQ(1, goal->begun);
    ASSERT_TRUE(world.StepUntil([this] { return FrameOf("stage panel") >= 0; }, 10));
    EXPECT_FALSE(hub->introRunning);
    EXPECT_EQ(0, RunningRoundLoops()) << "the round loop waits for the stage panel";
    EXPECT_FALSE(GameDataStore::Instance()->HasKey(GameStateHub::BattleKey()));
    world.Step(22);
    EXPECT_EQ(1, RunningRoundLoops());
    EXPECT_TRUE(GameDataStore::Instance()->HasKey(GameStateHub::BattleKey())) << "saved as the loop starts";
}

TEST_F(BattleFlow, GoalListsShorterThanTheStagesBeginNoGoalsAndTheBattleStillStarts)
{
    Draw({".a.A."});
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    ASSERT_TRUE(world.StepUntil([] { return RunningRoundLoops() == 1; }, 60));
    EXPECT_EQ(0, hub->stageIndex);
}

TEST_F(BattleFlow, AnOverlayRunsUntilItsCopyGoesAndOneThatNeverGoesIsGivenUpNamed)
{
    ExpectLoggedLine("GameStateHub: gave up waiting for the overlay to end: Intro after frames: 6000");
    Draw({".a.A."});
    TessalyEngine::GameObject* intro = New("Intro");
    entry->introObject = intro;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    world.Step(10);
    TessalyEngine::GameObject* copy = world.Find("Intro(Clone)");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1000.0f, copy->GetTransform()->GetPosition().y);
    EXPECT_TRUE(feed->flashOverlay->GetEnabled()) << "the screen fades to black under it";
    TessalyEngine::Object::Destroy(copy);
    world.Step(25);
    EXPECT_EQ(-1, hub->stageIndex) << "the 0.5 s wait follows the overlay";
    world.Step(30);
    EXPECT_EQ(0, hub->stageIndex);

    LogCapture log;
    hub->StartCoroutine(hub->MakeOverlayRoutine(intro).Get());
    world.Step(GameStateHub::kFlowWaitFrames + 2);
    EXPECT_TRUE(log.Contains("GameStateHub: gave up waiting for the overlay to end: Intro"));
    EXPECT_EQ(nullptr, world.Find("Intro(Clone)")) << "an overlay given up does not stay over the battle";
    world.Step(40);
    EXPECT_FALSE(feed->flashOverlay->GetEnabled()) << "the fade comes back";
}

TEST_F(BattleFlow, ATurnWhoseUnitIsSwitchedOffEndsTheWaitAndTheLoopGoesOn)
{
    Draw({".a.A."});
    tapper->tapping = false;
    StartRoundLoop();
    GridUnit* a = Unit(0);
    ASSERT_TRUE(world.StepUntil([a] { return a->turnStarted && a->commandable; }, 100));
    a->GetGameObject()->SetActive(false);
    world.Step(20);
    EXPECT_FALSE(a->turnStarted) << "the wait clears the flag of a unit gone in its turn";
    EXPECT_TRUE(hub->inputLocked) << "the other side's phase goes on";
}

TEST_F(BattleFlow, AnActionThatThrowsEndsItsTurnAndTheRoundGoesOn)
{
    ExpectLoggedLine("An action's script failed: a: Object reference not set to an instance of an object.");
    Draw({".a.A."});
    GridUnit* a = Unit(0);
    ThrowingStrike::GiveTo(a, 2.5f);
    tapper->tapping = false;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([a] { return a->turnStarted && a->commandable; }, 100));
    const TessalyEngine::Vector2 foe(3, 0);
    ASSERT_TRUE(a->targetCells->Contains(foe));
    LogCapture log;
    a->StartCoroutine(a->MakeCellCommandRoutine(foe).Get());
    ASSERT_TRUE(world.StepUntil([a] { return !a->turnStarted; }, 100)) << "the use ends and closes the turn";
    EXPECT_TRUE(log.Contains("An action's script failed"));
    tapper->tapping = true;
    ASSERT_TRUE(world.StepUntil([this] { return FrameOf("turn A") >= 0; }, 300)) << "the round goes on";
}

TEST_F(BattleFlow, TheScenesHubPreparesAndStartsTheBattleAndOneMadeOnDemandDoesNot)
{
    Draw({".a.A."});
    world.Step(30);
    EXPECT_EQ(-1, hub->stageIndex) << "a hub made on demand has no battle to start";
    EXPECT_FALSE(hub->inputLocked);

    // The feed's own start is not what this is about.
    TessalyEngine::Object::Destroy(feed->GetGameObject());
    world.Step();
    TessalyEngine::GameObject* markers = New(GameStateHub::MarkerObjectName());
    entry->boardName = pravix::Str("Field");
    GameStateHub* sceneHub = New("Battle")->AddComponent<GameStateHub>();
    ASSERT_EQ(sceneHub, GameStateHub::Instance());
    sceneHub->units = hub->units;
    sceneHub->partySize = hub->partySize;
    world.Step();
    EXPECT_TRUE(sceneHub->inputLocked) << "locked until the round loop opens the party's phase";
    EXPECT_EQ(markers->GetTransform(), sceneHub->markerTransform.Get());
    EXPECT_TRUE(GameDataStore::Instance()->HasKey(pravix::Str("battleStageName0")));
    EXPECT_EQ(-1, sceneHub->stageIndex);
    ASSERT_TRUE(world.StepUntil([sceneHub] { return sceneHub->stageIndex == 0; }, 30));
}

// A battle scene loaded with no entry current (a scene reached other than through the loading scene that makes
// the pending entry current) fails its hub's start as a managed error, as any script's does, and the game runs on.
TEST_F(BattleFlow, ASceneHubWithNoCurrentEntryFailsItsStartWithoutBringingTheGameDown)
{
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    Draw({".a.A."});
    world.Step();
    TessalyEngine::Object::Destroy(feed->GetGameObject());
    world.Step();
    ContentDatabase::currentEntry = nullptr;
    GameStateHub* sceneHub = New("Battle")->AddComponent<GameStateHub>();
    world.Step(2);
    EXPECT_EQ(-1, sceneHub->stageIndex);
}

struct SpawnCase
{
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> caps;
    int32_t enemyCap;
    int32_t attempts;
};

TEST_F(BattleFlow, ReinforcementsComeUpToTheCapsAndStopWhenNoTypeIsBelowItsCap)
{
    ExpectLoggedLine("North: no spawn point of that name");
    ExpectLoggedLine("GameStateHub: no spawn rules in entry Entry");
    Draw({".a.A."});
    Unit(1)->contentIndex = 7;
    SetMode(SubEntryKind::Rescue);
    const SpawnCase cases[] = {
        {"cap 3 with one opponent spawns two", {{7, 5}}, 3, 2},
        {"every type at its cap below the enemy cap", {{7, 1}}, 3, 0},
        {"no type caps", {}, 3, 0},
        {"the enemy cap reached", {{7, 5}}, 1, 0},
    };
    for (const SpawnCase& c : cases)
    {
        SpawnRule* rule = pravix::NewObject<SpawnRule>();
        rule->spawnPoints->Add(pravix::Str("North"));
        for (auto [type, cap] : c.caps)
            rule->typeCaps->Set(type, cap);
        rule->enemyCap = c.enemyCap;
        rule->roundLimit = 10;
        rule->interval = 1;
        entry->spawnRules->Clear();
        entry->spawnRules->Add(rule);
        LogCapture log;
        hub->StartCoroutine(hub->MakeRoundOpeningRoutine().Get());
        const int32_t first = log.Count("North: no spawn point of that name");
        int32_t frames = 0;
        for (; frames < 40 && log.Count("North: no spawn point of that name") < c.attempts; frames++)
            world.Step();
        EXPECT_EQ(c.attempts, log.Count("North: no spawn point of that name")) << c.what;
        if (c.attempts == 2)
        {
            EXPECT_EQ(1, first) << "the first at once";
            EXPECT_GE(frames, 20) << "0.4 to 0.6 s after the first";
            EXPECT_LE(frames, 30);
        }
    }
    LogCapture log;
    entry->spawnRules->Clear();
    hub->StartCoroutine(hub->MakeRoundOpeningRoutine().Get());
    EXPECT_TRUE(log.Contains("GameStateHub: no spawn rules in entry Entry"));
}

TEST_F(BattleFlow, IntervalSpawnsComeInTheOddRoundsOfEachWave)
{
    ExpectLoggedLine("North: no spawn point of that name");
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    SetMode(SubEntryKind::Rescue);
    SpawnRule* rule = pravix::NewObject<SpawnRule>();
    rule->spawnPoints->Add(pravix::Str("North"));
    rule->typeCaps->Set(7, 5);
    rule->enemyCap = 2;
    rule->roundLimit = 10;
    rule->interval = 2;
    entry->spawnRules->Add(rule);
    entry->roundGoals->Add(4);
    entry->roundGoals->Add(4);
    hub->stageIndex = 0;
    LogCapture log;
    StartRoundLoop();
    std::vector<std::pair<int32_t, int32_t>> spawned;
    int32_t seen = 0;
    ASSERT_TRUE(world.StepUntil(
        [&, this]
        {
            const int32_t now = log.Count("North: no spawn point of that name");
            for (; seen < now; seen++)
                spawned.push_back({hub->stageIndex, hub->roundNumber});
            return hub->stageIndex == 2;
        },
        2000));
    // Wave 1 plays rounds 1 to 3, wave 2 rounds 0 to 3: the spawns fall in rounds 1 and 3 of each, the first
    // and third rounds of wave 1 and the second and fourth of wave 2.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 3}, {1, 1}, {1, 3}}), spawned);
}

TEST_F(BattleFlow, CountdownsShowTheRoundsLeftAndFireAtTheEndOfTheirRound)
{
    Draw({".a.A...."});
    hub->stageIndex = 0;
    entry->goalLists->Add(pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>());
    entry->stringLists->Add(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>());
    CountdownMarker* now = AddCountdown("Now", 5, 1);
    CountdownMarker* next = AddCountdown("Next", 6, 2);
    hub->roundNumber = 2;
    CountdownMarker* later = AddCountdown("Later", 7, 5);
    world.Step();
    EXPECT_EQ("3", MarkerText(later)->ToUTF8()) << "target 5 in round 2";
    hub->roundNumber = 1;
    EXPECT_EQ(3, hub->countdownMarkers->Count());

    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return FrameOf("done A") >= 0; }, 300));
    EXPECT_TRUE(now->GetGameObject()->GetActiveSelf());
    ASSERT_TRUE(world.StepUntil([now] { return !now->GetGameObject()->GetActiveSelf(); }, 80));
    EXPECT_EQ("1", MarkerText(next)->ToUTF8()) << "refreshed at the round's end";
    EXPECT_TRUE(next->GetGameObject()->GetActiveSelf());
    ASSERT_TRUE(world.StepUntil([this] { return hub->roundNumber == 2; }, 80)) << "the round ends after the firing";
    ASSERT_TRUE(world.StepUntil([next] { return !next->GetGameObject()->GetActiveSelf(); }, 300)) << "one round later";
    EXPECT_TRUE(later->GetGameObject()->GetActiveSelf());
}

TEST_F(BattleFlow, TwoDueCountdownsFireInListOrderTheSecondAfterTheFirstsBreak)
{
    Draw({"......."});
    hub->stageIndex = 0;
    entry->goalLists->Add(pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>());
    entry->stringLists->Add(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>());
    CountdownMarker* first = AddCountdown("First", 4, 1);
    CountdownMarker* kept = AddCountdown("Kept", 5, 3);
    CountdownMarker* second = AddCountdown("Second", 6, 0);
    world.Step();
    hub->StartCoroutine(hub->MakeCountdownCheckRoutine().Get());
    int32_t firstGone = -1;
    int32_t secondGone = -1;
    for (int32_t frame = 0; frame < 200 && secondGone < 0; frame++)
    {
        world.Step();
        if (firstGone < 0 && !first->GetGameObject()->GetActiveSelf())
            firstGone = frame;
        if (!second->GetGameObject()->GetActiveSelf())
            secondGone = frame;
    }
    ASSERT_GE(firstGone, 0);
    EXPECT_GE(secondGone - firstGone, 59) << "the second starts once the first's 1.2 s break is over";
    EXPECT_LE(secondGone - firstGone, 61);
    EXPECT_TRUE(kept->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(1, hub->countdownMarkers->Count());
}

TEST_F(BattleFlow, RoundActorsActOnceARoundAndNeitherAnInactiveNorAChoicelessOneHoldsTheLoop)
{
    ExpectLoggedLine("RoundActor: no choices to act with: Choiceless");
    ExpectLoggedLine("East: no spawn point of that name");
    Draw({".a.A."});
    auto* acting = New("Acting")->AddComponent<RoundActor>();
    acting->pointName = pravix::Str("East");
    acting->choices->Add(4);
    auto* idle = New("Idle")->AddComponent<RoundActor>();
    idle->pointName = pravix::Str("West");
    idle->choices->Add(4);
    idle->GetGameObject()->SetActive(false);
    auto* choiceless = New("Choiceless")->AddComponent<RoundActor>();
    choiceless->pointName = pravix::Str("South");
    EXPECT_EQ(3, hub->roundActors->Count());
    LogCapture log;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return hub->roundNumber == 3; }, 500));
    EXPECT_EQ(2, log.Count("East: no spawn point of that name"));
    EXPECT_EQ(0, log.Count("West: no spawn point of that name"));
    EXPECT_EQ(2, log.Count("RoundActor: no choices to act with: Choiceless"));
}

TEST_F(BattleFlow, TheFirstRoundRunsItsStepsAtTheFramesItsWaitsFix)
{
    Draw({".a.A.", "..b.."});
    StartRoundLoop();
    world.Step(185);
    // The banners stand 1.3 s (65 frames); 0.15 s, the phase routine and a check lead to the first turn; a
    // party turn is followed by 0.1 s and two checks; each check of an uncleared stage takes one frame.
    const Transcript expected = {
        {1, "round 1"},  {1, "stage -1"},  {3, "banner A"},    {68, "banner off"}, {80, "turn a"},      {81, "done a"},
        {90, "turn b"},  {91, "done b"},   {99, "other side"}, {99, "banner B"},   {164, "banner off"}, {174, "turn A"},
        {175, "done A"}, {179, "round 2"}, {179, "party"},     {181, "banner A"},
    };
    EXPECT_EQ(expected, Zip(frames, transcript, expected.size()));
}

TEST_F(BattleFlow, WithNobodyOpposingEveryPartyTurnEndsWithoutBeingGiven)
{
    Draw({".a.b.", "..c.."});
    StartRoundLoop();
    world.Step(90);
    EXPECT_EQ(-1, FrameOf("turn a")) << "nobody opposes: no turn is handed over";
    // One check's frame for each unit, and no 0.1 s after any of them.
    ASSERT_NE(-1, FrameOf("done a"));
    EXPECT_EQ(FrameOf("done a") + 1, FrameOf("done b"));
    EXPECT_EQ(FrameOf("done b") + 1, FrameOf("done c"));
}

TEST_F(BattleFlow, APartySpentAtItsPhaseStartGoesStraightToTheOtherSide)
{
    Draw({".a.A."});
    auto* forbidding = Unit(0)->GetGameObject()->AddComponent<CountedEffect>();
    forbidding->countsDown = false;
    forbidding->turnsLeft = 1;
    forbidding->leaveTurnFlags = false;
    StartRoundLoop();
    world.Step(180);
    EXPECT_EQ(-1, FrameOf("turn a"));
    EXPECT_NE(-1, FrameOf("turn A"));
    EXPECT_LE(FrameOf("other side") - FrameOf("banner off"), 12);
}

// A party unit revived by the other side's turn step takes no turn in that side's phase, where no one could
// play it; its turn comes with its own side's next phase.
TEST_F(BattleFlow, APartyUnitRevivedInTheOtherSidesPhaseWaitsForItsOwn)
{
    Draw({".ab.A."});
    GridUnit* a = Unit(0);
    a->GetInfo()->health = 0;
    auto* rising = Unit(2)->GetGameObject()->AddComponent<RisingEffect>();
    rising->tickPhase = 1;
    rising->countsDown = false;
    rising->turnsLeft = 1;
    rising->risen = a;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return FrameOf("turn a") >= 0; }, 600));
    ASSERT_NE(-1, FrameOf("turn A"));
    ASSERT_NE(-1, FrameOf("round 2"));
    EXPECT_GT(FrameOf("turn a"), FrameOf("round 2")) << "no turn of a's in the other side's phase";
}

TEST_F(BattleFlow, PhaseEffectsRunInTheirPhaseAndAForbiddingOneSpendsTheTurnAtBoth)
{
    Draw({"ab"});
    GridUnit* a = Unit(0);
    GridUnit* b = Unit(1);
    auto* early = a->GetGameObject()->AddComponent<CountedEffect>();
    early->tickPhase = 0;
    early->countsDown = false;
    early->turnsLeft = 1;
    auto* late = a->GetGameObject()->AddComponent<CountedEffect>();
    late->tickPhase = 1;
    late->countsDown = false;
    late->turnsLeft = 1;
    late->leaveTurnFlags = false;
    auto* skipped = b->GetGameObject()->AddComponent<CountedEffect>();
    skipped->tickPhase = 0;
    skipped->countsDown = false;
    skipped->turnsLeft = 1;
    skipped->leaveTurnFlags = false;
    b->GetGameObject()->SetActive(false);
    world.Step();

    for (int32_t phase : {0, 1})
    {
        a->acted = a->moved = a->done = false;
        hub->StartCoroutine(hub->MakePhaseRoutine(phase).Get());
        world.Step(2);
        EXPECT_EQ(1, early->runs) << "phase " << phase;
        EXPECT_EQ(phase, late->runs) << "phase " << phase;
        EXPECT_TRUE(a->acted && a->moved && a->done) << "the forbidding effect spends the turn at phase " << phase;
    }
    EXPECT_EQ(0, skipped->runs) << "an inactive unit is skipped";
    EXPECT_FALSE(b->done);
}

TEST_F(BattleFlow, UndoWithoutControlWithoutAMoveOrOntoATakenCellChangesNothingAndOtherwisePutsTheUnitBack)
{
    Draw({"a..", "..."});
    GridUnit* a = Unit(0);
    tapper->tapping = false;
    world.Step();
    a->lastCellX = 0;
    a->lastCellY = 1;
    a->PlaceOnCell(2, 0);
    a->moved = true;
    // In its turn start the unit has no control yet.
    a->turnStarted = true;
    a->commandable = false;
    hub->activeIndex = 0;
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(2.0f, 0.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_TRUE(a->moved);

    a->commandable = true;
    a->moved = false;
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(2.0f, 0.0f), std::make_pair(a->cellX, a->cellY)) << "no move, nothing to undo";

    a->moved = true;
    GridUnit* b = MakeUnit("b", 0);
    b->cellX = 0;
    b->cellY = 1;
    board->cells->Get(TessalyEngine::Vector2(0, 1))->occupant = b->GetGameObject();
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(2.0f, 0.0f), std::make_pair(a->cellX, a->cellY)) << "another unit took the cell";
    EXPECT_TRUE(a->commandable);

    b->GetGameObject()->SetActive(false);
    TessalyEngine::Object::Destroy(b->GetGameObject());
    world.Step();
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_FALSE(a->moved);
    EXPECT_TRUE(a->commandable) << "control comes back";
    EXPECT_TRUE(a->turnStarted);
}

TEST_F(BattleFlow, AMoveToACellOffTheBoardRaisesTheNullReferenceErrorAndLeavesTheUnitOnItsCell)
{
    Draw({"a.."});
    GridUnit* a = Unit(0);
    for (void (GridUnit::*move)(float, float) : {&GridUnit::PlaceOnCell, &GridUnit::RestoreOnCell})
    {
        EXPECT_THROW((a->*move)(7, 7), pravix::NullReferenceException*);
        EXPECT_EQ(std::make_pair(0.0f, 0.0f), std::make_pair(a->cellX, a->cellY));
        EXPECT_EQ(GridCell::kOccupied, board->cells->Get(TessalyEngine::Vector2(0, 0))->kind);
        EXPECT_EQ(a->GetGameObject(), board->cells->Get(TessalyEngine::Vector2(0, 0))->occupant.Get());
    }
}

TEST_F(BattleFlow, OneRoundLoopRunsAtEveryFrameAcrossWavesAndTheRoundNumberStartsEachWaveAnew)
{
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    SetMode(SubEntryKind::Rescue);
    BringNoReinforcements();
    entry->roundGoals->Add(2);
    entry->roundGoals->Add(2);
    hub->stageIndex = 0;
    StartRoundLoop();
    int32_t worst = 1;
    int32_t fewest = 1;
    const bool reached = world.StepUntil(
        [&, this]
        {
            const int32_t running = RunningRoundLoops();
            worst = std::max(worst, running);
            fewest = std::min(fewest, running);
            return hub->stageIndex == 2;
        },
        1500);
    for (size_t i = 0; !reached && i < transcript.size(); i++)
        fprintf(stderr, "%d %s\n", frames[i], transcript[i].c_str());
    ASSERT_TRUE(reached);
    world.Step();
    EXPECT_EQ(1, worst);
    EXPECT_EQ(1, fewest);
    std::vector<std::string> rounds;
    for (const std::string& line : transcript)
        if (line.rfind("round ", 0) == 0 || (line.rfind("stage ", 0) == 0 && line != "stage panel"))
            rounds.push_back(line);
    // A wave ends at the check that opens the round of its goal; the next starts at round 0.
    EXPECT_EQ((std::vector<std::string>{"round 1", "stage 0", "round 2", "round 0", "stage 1", "round 1", "round 2",
                                        "round 0", "stage 2"}),
              rounds);
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(Unit(1))) << "a marked unit stays over the wave end";
}

// With the goal results panel as the feed's stage panel, a stage's end shows it revealing the stage's goals,
// each judged before the continue button shows, and the next stage's start shows it plainly, its goals left
// to be played. The continue button is pressed as soon as it shows.
TEST_F(BattleFlow, TheStagePanelRevealsAStagesGoalsAtItsEndAndShowsTheNextStagesPlainly)
{
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    SetMode(SubEntryKind::Rescue);
    BringNoReinforcements();
    std::vector<CountedGoal*> goals;
    for (int stage = 0; stage < 2; stage++)
    {
        entry->roundGoals->Add(2);
        auto* list = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        goals.push_back(pravix::NewObject<CountedGoal>());
        list->Add(goals.back());
        entry->goalLists->Add(list);
    }
    TessalyEngine::GameObject* panel = New("Results");
    panel->SetActive(false);
    auto* results = panel->AddComponent<GoalResultsPanel>();
    results->continueButton = New("Continue");
    results->heading = New("Heading")->AddComponent<UILabel>();
    results->backdrop = New("Backdrop")->AddComponent<KiteSprite>();
    feed->statusView = results;
    tapper->panelFrames = -1;
    hub->stageIndex = 0;
    StartRoundLoop();
    std::vector<std::string> shown;
    ASSERT_TRUE(world.StepUntil(
        [&, this]
        {
            if (panel->GetActiveSelf() && results->continueButton->GetActiveSelf())
            {
                const bool judged = goals[static_cast<size_t>(hub->stageIndex)]->closed;
                shown.push_back(std::string(results->reveal ? "revealed" : "plain") + " stage " +
                                std::to_string(hub->stageIndex) + (judged ? " judged" : ""));
                results->Close();
            }
            return shown.size() == 3;
        },
        1500))
        << testing::PrintToString(shown);
    EXPECT_EQ((std::vector<std::string>{"revealed stage 0 judged", "plain stage 1", "revealed stage 1 judged"}), shown);
}
} // namespace
} // namespace Game
