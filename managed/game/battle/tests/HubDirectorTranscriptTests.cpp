#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "managed/game/battle/tests/BattleCommandFixture.h"

namespace Game
{
namespace
{
using Transcript = std::vector<std::pair<std::string, int32_t>>;

// A stand-in for the director: the commands one after the other on the hub, each noted with the frame it
// ended on, counted from the director's start.
pravix::Routine RunDirector(GameStateHub* hub, GameTestWorld* world, Transcript* transcript, bool* done)
{
    const int32_t start = world->FramesRun();
    auto note = [&](const char* command) { transcript->push_back({command, world->FramesRun() - start}); };
    pravix::Ref<GridUnit> leader = (*hub->units)[0];
    pravix::Ref<GridUnit> leaver = (*hub->units)[2];
    co_yield hub->StartCoroutine(hub->MakeArrivalRoutine(leader, 0, 0).Get());
    note("arrival");
    co_yield hub->StartCoroutine(hub->MakeMoveUnitRoutine(15, true, true, false, -1, false, 1, 0).Get());
    note("move");
    co_yield hub->StartCoroutine(hub->MakeHitFractionRoutine(15, 0.2f).Get());
    note("strike");
    co_yield hub->StartCoroutine(hub->MakeUnitLeaveRoutine(pravix::Str("Exit"), leaver, false).Get());
    note("exit");
    co_yield hub->StartCoroutine(hub->MakeRemoveListedRoutine(1).Get());
    note("vanish");
    co_yield hub->StartCoroutine(hub->MakeBoardChangeRoutine(pravix::Str("Field"), true).Get());
    note("board change");
    *done = true;
}

// Party unit a, listed unit B and unit C of the other side on the first five cells of a row; the shrine
// at (0, 0) and the exit at (3, 0) are board objects. "Field" has the same five cells.
class HubDirectorTranscript : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubDirectorTranscript() { world.Step(3); }

    Transcript Play()
    {
        ClearDrawn();
        // The previous run's board goes, as a board change would take it away.
        if (TessalyEngine::Object::IsAlive(board->currentLayout))
        {
            board->loadedBoards->Remove(board->currentLayout->GetGameObject()->GetName());
            TessalyEngine::Object::DestroyImmediate(board->currentLayout->GetGameObject());
        }
        layout = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
        layout->boardObjects = pravix::NewObject<pravix::List<pravix::Ref<BoardObject>>>();
        board->currentLayout = layout;
        lists->markedUnits->Clear();
        Build({"a.B.C"});
        AddPoint("Shrine", 0, 0);
        Cell(0, 0)->boardObject = true;
        AddPoint("Exit", 3, 0);
        lists->markedUnits->Add(Unit(1));
        GameTestWorld::ReseedRandom();
        Transcript transcript;
        bool done = false;
        hub->StartCoroutine(RunDirector(hub, &world, &transcript, &done).Get());
        EXPECT_TRUE(world.StepUntil([&] { return done; }, 1500));
        return transcript;
    }
};

TEST_F(HubDirectorTranscript, EachCommandEndsWhenItsWaitsSayAndTwoRunsAgree)
{
    const Transcript first = Play();
    ASSERT_EQ(first.size(), 6u);
    std::vector<int32_t> lengths;
    for (size_t i = 0; i < first.size(); i++)
        lengths.push_back(first[i].second - (i == 0 ? 0 : first[i - 1].second));
    // The board object's pause; a snapped move and an unanswered strike take no time of their own.
    EXPECT_NEAR(lengths[0], Frames(GameStateHub::kArrivalPause), 1);
    EXPECT_LE(lengths[1], 1);
    EXPECT_LE(lengths[2], 1);
    // One step to the exit, then the leave pause of 0.2 to 0.4 s.
    EXPECT_GE(lengths[3], Frames(GameStateHub::kLeavePauseMin));
    EXPECT_LE(lengths[3], Frames(GameStateHub::kLeavePauseMax) + Frames(1.0f));
    EXPECT_NEAR(lengths[4], Frames(GameStateHub::kListedVanishSeconds), 1);
    // Two short fades with no camera to pan.
    EXPECT_NEAR(lengths[5], 2 * Frames(GameStateHub::kQuickFadeSeconds), 2);
    EXPECT_EQ(hub->units->Count(), 1);
    EXPECT_EQ(Unit(0)->GetInfo()->health, 8);
    EXPECT_EQ(board->currentLayout->GetGameObject()->GetName()->ToUTF8(), "Field");
    EXPECT_EQ(Cell(1, 0)->occupant.Get(), Unit(0)->GetGameObject());

    EXPECT_EQ(Play(), first);
}
} // namespace
} // namespace Game
