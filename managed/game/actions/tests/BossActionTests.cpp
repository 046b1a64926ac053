#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "managed/game/actions/BossState.h"
#include "managed/game/actions/DevourMinionAction.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/RelocateAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::Vector2;

// A boss ('@', made side 1) with its anchors at (0, 0) and (4, 2), a minion M of its own side, an ordinary
// unit N of its side and a party unit a.
class BossActions : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    BossActions() : StrikeFamily({"@....", ".MN..", "...a."})
    {
        AddBossPoses(atlas);
        Info("Owner")->group = 1;
        boss = owner->GetGameObject()->AddComponent<BossState>();
        boss->anchorPoints = pravix::Array<Vector2>::New(2);
        (*boss->anchorPoints)[0] = Vector2(0, 0);
        (*boss->anchorPoints)[1] = Vector2(4, 2);
        marker = Unit("M")->GetGameObject()->AddComponent<MinionMarker>();
        marker->ownerActionName = pravix::Str("Summoner");
        marker->bossLink = 3;
        Info("M")->maxHealth = Info("M")->health = 1000000;
        // The summoner's weight, which a devour raises; another action's stays.
        ai = owner->GetGameObject()->AddComponent<UnitAI>();
        ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(2);
        for (const char* name : {"Summoner", "Other"})
        {
            auto* weight = pravix::NewObject<AiActionWeight>();
            weight->action =
                pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name))->AddComponent<DevourMinionAction>();
            (*ai->actionWeights)[name[0] == 'S' ? 0 : 1] = weight;
        }
        ai->extraWeights = pravix::NewObject<pravix::List<pravix::Ref<AiActionWeight>>>();
    }
    BossState* boss = nullptr;
    MinionMarker* marker = nullptr;
    UnitAI* ai = nullptr;
};

TEST_F(BossActions, ADevourEatsOnlyAMinionAndFavoursItsSummonerAgain)
{
    boss->summonCount = 3;
    EXPECT_EQ(Lines{"0 end"}, Transcript(Use<DevourMinionAction>(2, 1))) << "no minion: nothing at all";
    EXPECT_EQ(3, boss->summonCount);

    const Lines lines = Transcript(Use<DevourMinionAction>(1, 1));
    Settle();
    EXPECT_TRUE(Has(lines, "hit M 190589"));
    EXPECT_TRUE(Has(lines, "reaction line 123"));
    EXPECT_EQ(0, boss->summonCount);
    EXPECT_EQ(1.0f, (*ai->actionWeights)[0]->weight);
    EXPECT_EQ(0.0f, (*ai->actionWeights)[1]->weight);
    EXPECT_EQ(1000000 - 190589, Info("M")->health);
}

// The computer aims a devour at a wounded unit of the boss's own side: the action's targets must hold its
// minions, never the party unit in reach or the boss itself.
TEST_F(BossActions, ADevourAimsAtTheOtherUnitsOfTheBossSideInReach)
{
    DevourMinionAction* devour = Use<DevourMinionAction>(1, 1);
    devour->range = 4;
    devour->ShowTargets(false, false);
    std::vector<std::pair<float, float>> marked;
    for (int32_t i = 0; i < owner->targetCells->Count(); i++)
        marked.emplace_back((*owner->targetCells)[i].x, (*owner->targetCells)[i].y);
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ((std::vector<std::pair<float, float>>{{1, 1}, {2, 1}}), marked);
}

TEST_F(BossActions, TwoRelocationsBringTheBossBackToItsFirstAnchorAndReleaseTheMinions)
{
    ASSERT_TRUE(Run(Use<RelocateAction>(0, 0)));
    EXPECT_EQ(1, boss->anchorIndex);
    EXPECT_EQ((Lines{".....", ".MN..", "...a@"}), Dump(5, 3));
    EXPECT_TRUE(Unit("Owner")->acted);
    EXPECT_EQ(0, marker->bossLink);
    ASSERT_TRUE(Run(Use<RelocateAction>(0, 0)));
    EXPECT_EQ(0, boss->anchorIndex);
    EXPECT_EQ((Lines{"@....", ".MN..", "...a."}), Dump(5, 3));
}

// The sample's battles have no camera controller: the boss reappears at its other anchor without a pan.
TEST_F(BossActions, ARelocationWithoutACameraControllerStillMovesTheBoss)
{
    TessalyEngine::Object::DestroyImmediate(camera->GetGameObject());
    ASSERT_EQ(nullptr, CameraController::Instance());
    ASSERT_TRUE(Run(Use<RelocateAction>(0, 0)));
    EXPECT_EQ(1, boss->anchorIndex);
    EXPECT_EQ((Lines{".....", ".MN..", "...a@"}), Dump(5, 3));
    EXPECT_TRUE(Unit("Owner")->acted);
}

// A held anchor gives the reachable cell by it nearest the boss.
TEST_F(BossActions, AHeldAnchorGivesTheCellBesideItNearestTheBoss)
{
    Unit("a")->PlaceOnCell(4, 2);
    ASSERT_TRUE(Run(Use<RelocateAction>(0, 0)));
    EXPECT_EQ(1, boss->anchorIndex);
    EXPECT_EQ((Lines{".....", ".MN@.", "....a"}), Dump(5, 3));
}

// The far anchor is out of the search's reach of every open cell: the boss stays at the anchor it has.
class FarAnchor : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    FarAnchor() : StrikeFamily({"@#######."})
    {
        AddBossPoses(atlas);
        boss = owner->GetGameObject()->AddComponent<BossState>();
        boss->anchorPoints = pravix::Array<Vector2>::New(2);
        (*boss->anchorPoints)[0] = Vector2(0, 0);
        (*boss->anchorPoints)[1] = Vector2(8, 0);
        CellAt(8, 0)->SetKind(GridCell::kBlocked);
    }
    BossState* boss = nullptr;
};

TEST_F(FarAnchor, ARelocationWithoutACellStays)
{
    ASSERT_TRUE(Run(Use<RelocateAction>(0, 0)));
    EXPECT_EQ(0, boss->anchorIndex);
    EXPECT_EQ(Lines{"@########"}, Dump(9, 1));
}
} // namespace
} // namespace Game
