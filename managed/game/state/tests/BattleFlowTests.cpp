#include <gtest/gtest.h>

#include <set>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/game/effects/UnitEffectBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/tests/BattleFlowFixture.h"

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
    TessalyEngine::GameObject* panel = feed->statusView->GetGameObject();
    if (panel->GetActiveSelf())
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

TEST_F(BattleFlow, UndoDuringTheTurnStartChangesNothingAndAfterItPutsTheUnitBack)
{
    Draw({"a..", "..."});
    GridUnit* a = Unit(0);
    world.Step();
    a->lastCellX = 0;
    a->lastCellY = 1;
    a->PlaceOnCell(2, 0);
    a->moved = true;
    a->turnStarted = true;
    hub->activeIndex = 0;
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(2.0f, 0.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_TRUE(a->moved);

    a->turnStarted = false;
    hub->StartCoroutine(hub->MakeUndoMoveRoutine().Get());
    world.Step(3);
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_FALSE(a->moved);
    EXPECT_TRUE(a->commandable) << "control comes back";
}

TEST_F(BattleFlow, OneRoundLoopRunsAtEveryFrameAcrossWavesAndTheRoundNumberStartsEachWaveAnew)
{
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    SetMode(SubEntryKind::Rescue);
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
} // namespace
} // namespace Game
