#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

class HubUnitCommands : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubUnitCommands() { world.Step(3); }

    std::string Animating(GridUnit* unit) { return unit->view->animation->GetNamePrefix()->ToUTF8(); }
};

TEST_F(HubUnitCommands, AnAnimationWaitsItsFramesThenTheHoldAndLoopsOnlyANamedFollowUp)
{
    Build({"a.b"});
    AddFrames("wave", 12);
    AddFrames("pose", 2);
    // Twelve frames at a tenth of a second each, then the half-second hold.
    const int32_t plain =
        Play(hub->MakeUnitAnimationRoutine(15, 0, pravix::Str("wave"), false, 12, pravix::Str(""), 0.5f));
    EXPECT_NEAR(plain, Frames(1.7f), 2);
    EXPECT_EQ(Animating(Unit(0)), "special-a_wave_");
    EXPECT_FALSE(Unit(0)->view->animation->GetLoop());

    Play(hub->MakeUnitAnimationRoutine(15, 1, pravix::Str("wave"), false, 12, pravix::Str("pose"), 0));
    EXPECT_EQ(Animating(Unit(1)), "special-b_pose_");
    EXPECT_TRUE(Unit(1)->view->animation->GetLoop());
}

TEST_F(HubUnitCommands, AMoveWalksByPathUnlessSnappedOrWalkingStraight)
{
    struct Case
    {
        bool snap, walk;
        bool byPath;
        // What the view plays once the command has taken its first step.
        const char* firstAnimation;
    };
    for (const Case c : {Case{false, false, true, "walk"}, Case{true, false, false, "restore"},
                         Case{false, true, false, "vanish"}, Case{true, true, false, "restore"}})
    {
        Build({"a...."});
        for (const char* animation : {"walk", "vanish", "restore"})
            AddFrames(animation, 2);
        GridUnit* unit = Unit(0);
        unit->lastCellX = -1;
        const int32_t frames = Play(hub->MakeMoveUnitRoutine(15, true, c.snap, c.walk, -1, false, 4, 0), 600,
                                    [&] {
                                        EXPECT_EQ(Animating(unit), std::string("special-a_") + c.firstAnimation + "_")
                                            << c.snap << c.walk;
                                    });
        ASSERT_GE(frames, 0);
        SCOPED_TRACE(std::to_string(c.snap) + std::to_string(c.walk));
        // Only the walk by path goes through the unit's travel, which notes the cell it left.
        EXPECT_EQ(unit->lastCellX == 0, c.byPath);
        EXPECT_EQ(unit->cellX, 4);
        EXPECT_EQ(Cell(4, 0)->kind, GridCell::kOccupied);
        EXPECT_EQ(Cell(0, 0)->kind, GridCell::kFree);
        EXPECT_NEAR(unit->GetTransform()->GetPosition().x, 4 * kSpacing, 0.01f);
        // A snapped unit appears on its cell without walking.
        if (c.snap)
            EXPECT_LE(frames, 2);
        else
            EXPECT_GT(frames, 5);
        hub->units->Clear();
        hub->partySize = 0;
        board->cells->Clear();
    }
}

TEST_F(HubUnitCommands, AMoveFacesByRotationOnTheOtherSideAndByMirrorOnThePartys)
{
    Build({"a.A.."});
    for (bool sign : {true, false})
    {
        Play(hub->MakeMoveUnitRoutine(15, sign, true, false, -1, false, 1, 0));
        EXPECT_FLOAT_EQ(Unit(0)->body->GetLocalScale().x, sign ? 1.0f : -1.0f);
        // The unit of group 1 is found by its content index among the second group's names.
        lists->secondNames->Clear();
        lists->secondNames->Add(pravix::Str("A"));
        Play(hub->MakeMoveUnitRoutine(15, sign, true, false, 0, false, 3, 0));
        const Vector3 forward = TessalyEngine::Quaternion::RotateVector(Unit(1)->body->GetRotation(), Vector3(1, 0, 0));
        EXPECT_NEAR(forward.x, sign ? 1.0f : -1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(Unit(1)->body->GetLocalScale().x, 1.0f);
    }
}

TEST_F(HubUnitCommands, StrikesAndHealsByFractionTruncateTheirAmount)
{
    Build({"a.b"});
    ActionResolver* info = Unit(0)->GetInfo();
    info->maxHealth = 30;
    info->health = 30;
    Play(hub->MakeHitFractionRoutine(15, 0.25f));
    EXPECT_EQ(info->health, 23);
    info->health = 20;
    Play(hub->MakeHealFractionRoutine(15, 0.25f));
    EXPECT_EQ(info->health, 27);
}

TEST_F(HubUnitCommands, ThePartyTransformWaitsOnlyForATransformingLastUnit)
{
    Build({"a.b"});
    Unit(0)->contentIndex = 9;
    Unit(1)->contentIndex = 5;
    // The last party unit keeps its look: nothing to wait for.
    EXPECT_LE(Play(hub->MakeTransformPartyRoutine(true)), 1);
    EXPECT_TRUE(hub->firstStage);
    Unit(1)->contentIndex = 19;
    EXPECT_GT(Play(hub->MakeTransformPartyRoutine(false)), 5);
    EXPECT_FALSE(hub->firstStage);
}

TEST_F(HubUnitCommands, ThePartyGathersInARowLeftOfThePointItsLeaderLast)
{
    Build({
        "abc.........",
        "............",
    });
    AddPoint("Gate", 10, 1);
    ASSERT_GE(Play(hub->MakePartyToPointRoutine(pravix::Str("Gate"), false), 3000), 0);
    world.Step(200);
    const Vector2 expected[] = {{11, 1}, {9, 1}, {10, 1}};
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(Unit(i)->cellX, expected[i].x) << i;
        EXPECT_EQ(Unit(i)->cellY, expected[i].y) << i;
    }
    // The leader's own place in the row stays empty.
    EXPECT_EQ(Cell(8, 1)->kind, GridCell::kFree);
}

TEST_F(HubUnitCommands, AMemberWhosePlaceInTheRowIsHeldFormsUpBesideIt)
{
    Build({
        "abc......A..",
        "............",
    });
    AddPoint("Gate", 10, 1);
    ASSERT_GE(Play(hub->MakePartyToPointRoutine(pravix::Str("Gate"), false), 3000), 0);
    world.Step(200);
    // The raider keeps its cell; the member meant for it stands on the nearest one no other member takes.
    EXPECT_EQ(Unit(3)->cellX, 9);
    EXPECT_EQ(Unit(3)->cellY, 1);
    EXPECT_EQ(std::max(std::abs(Unit(1)->cellX - 9), std::abs(Unit(1)->cellY - 1)), 1);
    for (int32_t i = 0; i < 4; i++)
        for (int32_t j = i + 1; j < 4; j++)
            EXPECT_FALSE(Unit(i)->cellX == Unit(j)->cellX && Unit(i)->cellY == Unit(j)->cellY) << i << " " << j;
    EXPECT_EQ(Unit(0)->cellX, 11);
    EXPECT_EQ(Unit(2)->cellX, 10);
}

TEST_F(HubUnitCommands, ARevivedUnitStandsAtFullHealthOnItsCell)
{
    Build({"a.A"});
    Unit(1)->GetInfo()->health = 0;
    Cell(2, 0)->kind = GridCell::kFree;
    lists->markedUnits->Add(Unit(1));
    EXPECT_NEAR(Play(hub->MakeReviveListedRoutine(1)), Frames(GameStateHub::kRevivePause), 2);
    EXPECT_EQ(Unit(1)->GetInfo()->health, 10);
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kOccupied);
}

// Two raiders of one kind, the first fallen: the revival mends the standing one, and once both have fallen it
// revives nobody, so no hidden unit holds a cell.
void ExpectFallenPassedOver(HubCommandFixture& f, const std::function<pravix::Routine()>& revive)
{
    f.Build({"a.AB"});
    for (int32_t i : {1, 2})
    {
        f.Unit(i)->contentIndex = 1;
        f.lists->markedUnits->Add(f.Unit(i));
    }
    auto fall = [&](int32_t i)
    {
        f.Unit(i)->GetInfo()->health = 0;
        f.Unit(i)->GetGameObject()->SetActive(false);
        f.Cell(static_cast<float>(i + 1), 0)->kind = GridCell::kFree;
        f.Cell(static_cast<float>(i + 1), 0)->occupant = nullptr;
    };
    fall(1);
    f.Unit(2)->GetInfo()->health = 3;
    f.Play(revive());
    EXPECT_EQ(f.Cell(2, 0)->kind, GridCell::kFree);
    EXPECT_EQ(f.Cell(2, 0)->occupant.Get(), nullptr);
    EXPECT_EQ(f.Unit(1)->GetInfo()->health, 0);
    EXPECT_EQ(f.Unit(2)->GetInfo()->health, 10);

    fall(2);
    LogCapture log;
    EXPECT_LE(f.Play(revive()), 1);
    EXPECT_EQ(log.Count("no unit for the command"), 1);
    EXPECT_EQ(f.Cell(3, 0)->kind, GridCell::kFree);
    EXPECT_EQ(f.Unit(2)->GetInfo()->health, 0);
}

TEST_F(HubUnitCommands, ARevivalOfAListedKindPassesOverItsFallenHiddenUnits)
{
    ExpectLoggedLine("GameStateHub: no unit for the command 9, index 1");
    ExpectFallenPassedOver(*this, [&] { return hub->MakeReviveListedRoutine(1); });
}

TEST_F(HubUnitCommands, ARevivalOfAMemberlessKindPassesOverItsFallenHiddenUnits)
{
    ExpectLoggedLine("GameStateHub: no unit for the command 15, index 1");
    ExpectFallenPassedOver(*this, [&] { return hub->MakeReviveKindRoutine(GridUnit::kMemberlessId, 1); });
}

TEST_F(HubUnitCommands, FreezingThenReleasingAListedUnitLeavesItsCellOccupied)
{
    Build({"a.A"});
    lists->markedUnits->Add(Unit(1));
    Play(GameStateHub::MakeBlockListedRoutine(1, true));
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kBlocked);
    EXPECT_FALSE(Unit(1)->GetInfo()->GetEnabled());
    Play(GameStateHub::MakeBlockListedRoutine(1, false));
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kOccupied);
    EXPECT_TRUE(Unit(1)->GetInfo()->GetEnabled());
}

TEST_F(HubUnitCommands, ABlinkedOutListedUnitLeavesTheBoardAndTheLists)
{
    Build({"a.A"});
    lists->markedUnits->Add(Unit(1));
    lists->unitNames->Add(pravix::Str("A"));
    pravix::Ref<GridUnit> leaver = Unit(1);
    ASSERT_GE(Play(hub->MakeBlinkRemoveRoutine(0, false)), 0);
    EXPECT_FALSE(hub->units->Contains(leaver));
    EXPECT_EQ(lists->markedUnits->Count(), 0);
    EXPECT_FALSE(leaver->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kFree);
    EXPECT_EQ(hub->partySize, 1);
}

TEST_F(HubUnitCommands, ACommandThatFindsNobodyLogsAndEnds)
{
    ExpectLoggedLine("GameStateHub: no unit for the command 9, index -1");
    ExpectLoggedLine("GameStateHub: no unit for the command 9, index 4");
    ExpectLoggedLine("GameStateHub: no unit for the command 15, index 7");
    ExpectLoggedLine("Nowhere: no board point of that name");
    Build({"a.A"});
    LogCapture log;
    EXPECT_LE(Play(hub->MakeMoveUnitRoutine(9, true, false, false, -1, false, 1, 0)), 1);
    EXPECT_LE(Play(hub->MakeReviveListedRoutine(4)), 1);
    EXPECT_LE(Play(GameStateHub::MakeBlockListedRoutine(4, true)), 1);
    EXPECT_LE(Play(hub->MakeUnitAnimationRoutine(15, 7, pravix::Str("wave"), false, 10, pravix::Str(""), 0)), 1);
    EXPECT_EQ(log.Count("no unit for the command"), 4);
    EXPECT_LE(Play(hub->MakePartyToPointRoutine(pravix::Str("Nowhere"), false)), 1);
    EXPECT_TRUE(log.Contains("Nowhere: no board point of that name"));
    EXPECT_EQ(Unit(0)->cellX, 0);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(HubUnitCommands, AUnitActingOnAnotherUsesItsFirstActionOnThatCell)
{
    Build({"a.A"});
    GridUnit* actor = Unit(0);
    for (int32_t i = 0; i < 2; i++)
    {
        auto* action = actor->GetGameObject()->AddComponent<ActionScriptBase>();
        action->owner = actor;
        actor->actions->Add(action);
    }
    actor->selectedAction = 1;
    ASSERT_GE(Play(actor->ActOnUnit(Unit(1))), 0);
    EXPECT_EQ(actor->selectedAction, 0);
    EXPECT_TRUE(TessalyEngine::Vector2::Equal((*actor->actions)[0]->targetCell, Vector2(2, 0)));
    EXPECT_TRUE(TessalyEngine::Vector2::Equal((*actor->actions)[1]->targetCell, Vector2(0, 0)));
}
} // namespace
} // namespace Game
