#include <gtest/gtest.h>

#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/tests/BattleFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// A computer unit at (0, 0) whose kind weights are 0.5 for kind 0, 1.2 for kind 1, 0 for kind 2.
class UnitThreat : public ::testing::Test, public BattleFixture
{
protected:
    void Arm()
    {
        logic = Unit(hub->partySize)->GetGameObject()->AddComponent<UnitAI>();
        logic->threatWeightC = 0.5f;
        logic->threatWeightD = 1.2f;
        logic->threatWeightB = 0;
        logic->threatWeightF = 3;
        world.Step();
    }

    float Score(GridUnit* unit) { return logic->FindThreatEntry(unit)->score; }

    pravix::Ref<UnitAI> logic;
};

TEST_F(UnitThreat, NearnessAndWeightMakeTheScore)
{
    Draw({"Aab"});
    Unit(0)->memberId = 0;
    Unit(1)->memberId = 1;
    Arm();
    logic->UpdateThreat();
    EXPECT_FLOAT_EQ(Score(Unit(0)), 1.5f);
    EXPECT_FLOAT_EQ(Score(Unit(1)), 1.7f);
    EXPECT_EQ((*logic->threats)[0]->unit.Get(), Unit(1)) << "the highest score first";
    EXPECT_TRUE(logic->GetTopTargetCell().has_value());
    EXPECT_EQ(logic->GetTopTargetCell()->x, 2);
    EXPECT_EQ(logic->GetTopTargetInfo(), Unit(1)->GetInfo());
    logic->AddThreat(Unit(0), 1);
    logic->UpdateThreat();
    EXPECT_FLOAT_EQ(Score(Unit(0)), 2.5f);
}

TEST_F(UnitThreat, ThePartysWeakAreLessAttractive)
{
    Draw({"A.a"});
    Unit(0)->memberId = 2;
    Arm();
    struct Case
    {
        int32_t health;
        float score;
    };
    for (const Case& c : {Case{2, 0.25f}, Case{3, 0.5f}})
    {
        Unit(0)->GetInfo()->health = c.health;
        logic->UpdateThreat();
        EXPECT_FLOAT_EQ(Score(Unit(0)), c.score) << c.health;
    }
    PlayerProfile::Instance()->lowHealthThreatCut = 0.1f;
    Unit(0)->GetInfo()->health = 2;
    logic->UpdateThreat();
    EXPECT_FLOAT_EQ(Score(Unit(0)), 0.4f);
}

TEST_F(UnitThreat, OutOfSightFallenOrHiddenScoresMinusOne)
{
    Draw({"A....a"});
    Unit(0)->memberId = 0;
    Arm();
    struct Case
    {
        float x;
        int32_t health;
        bool detectable;
        bool scored;
    };
    for (const Case& c :
         {Case{5, 10, true, true}, Case{5.5f, 10, true, false}, Case{3, 0, true, false}, Case{3, 10, false, false}})
    {
        Unit(0)->cellX = c.x;
        Unit(0)->GetInfo()->health = c.health;
        Unit(0)->GetInfo()->detectable = c.detectable;
        logic->UpdateThreat();
        if (c.scored)
            EXPECT_GT(Score(Unit(0)), 0) << c.x;
        else
            EXPECT_FLOAT_EQ(Score(Unit(0)), -1) << c.x << " " << c.health << " " << c.detectable;
    }
    EXPECT_FALSE(logic->GetTopTargetCell().has_value());
    EXPECT_EQ(logic->GetTopTargetInfo(), nullptr);
}

TEST_F(UnitThreat, KindsThatAreNeverTargetsGetNoEntry)
{
    Draw({"Aabc"});
    Unit(0)->memberId = 9;
    Unit(1)->memberId = 15;
    Unit(2)->memberId = 16;
    Arm();
    EXPECT_EQ(logic->threats->Count(), 1);
    logic->UpdateThreat();
    logic->UpdateThreat();
    EXPECT_EQ(logic->FindThreatEntry(Unit(0)), nullptr);
    EXPECT_FLOAT_EQ(Score(Unit(1)), 0.5f + 3) << "memberless units weigh as the sixth weight";
    // A party unit that joins later is entered at the next update and scored at the one after.
    GridUnit* late = MakeUnit("late", 0);
    late->cellX = 4;
    hub->units->Insert(hub->partySize++, late);
    logic->UpdateThreat();
    ASSERT_NE(logic->FindThreatEntry(late), nullptr);
    EXPECT_FLOAT_EQ(Score(late), 0);
    logic->UpdateThreat();
    EXPECT_FLOAT_EQ(Score(late), 0.25f + 0.5f);
}

TEST_F(UnitThreat, TheWeakestTargetIsTheLastScoringEntry)
{
    Draw({"Aabcd"});
    Arm();
    const float scores[] = {2.0f, 0.5f, -1, -1};
    for (int32_t i = 0; i < 4; i++)
        (*logic->threats)[i]->score = scores[i];
    EXPECT_EQ(logic->GetWeakestTargetCell()->x, 2);
    for (int32_t i = 0; i < 4; i++)
        (*logic->threats)[i]->score = -1;
    EXPECT_FALSE(logic->GetWeakestTargetCell().has_value());
}
} // namespace
} // namespace Game
