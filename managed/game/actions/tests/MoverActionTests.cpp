#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/ChargeDashAction.h"
#include "managed/game/actions/DashAction.h"
#include "managed/game/actions/FarRushAction.h"
#include "managed/game/actions/PullAction.h"
#include "managed/game/actions/ThreatRushAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::Vector2;

class Movers : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    explicit Movers(std::vector<std::string> rows) : StrikeFamily(std::move(rows)) { AddBossPoses(atlas); }

    std::pair<float, float> CellOf(const char* name) { return {Unit(name)->cellX, Unit(name)->cellY}; }

    // The owner as a computer unit whose party is the listed units, each with a threat entry.
    UnitAI* Computer(std::initializer_list<const char*> party)
    {
        Info("Owner")->group = 1;
        UnitAI* ai = owner->GetGameObject()->AddComponent<UnitAI>();
        // The party first in the hub's list, the others after it.
        std::vector<GridUnit*> members;
        for (const char* name : party)
            members.push_back(Unit(name));
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> all = hub->units;
        hub->units = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        for (GridUnit* member : members)
            hub->units->Add(member);
        hub->partySize = hub->units->Count();
        for (int32_t i = 0; i < all->Count(); i++)
            if (!hub->units->Contains((*all)[i]))
                hub->units->Add((*all)[i]);
        world.Step();
        for (const char* name : party)
            if (ai->FindThreatEntry(Unit(name)) == nullptr)
                ai->AddThreatEntry(Unit(name));
        return ai;
    }
};

class Leaps : public Movers
{
protected:
    Leaps() : Movers({"@..XY"}) {}
};

TEST_F(Leaps, TheDashLandsBesideAnOccupiedCellAndTheChargeDashOnTheAimedOne)
{
    ASSERT_TRUE(Run(Use<DashAction>(3, 0)));
    EXPECT_EQ(std::make_pair(2.0f, 0.0f), CellOf("Owner"));
    EXPECT_EQ((Lines{"..@XY"}), Dump(5, 1));
    owner->PlaceOnCell(0, 0);
    ASSERT_TRUE(Run(Use<ChargeDashAction>(1, 0)));
    EXPECT_EQ((Lines{".@.XY"}), Dump(5, 1));
}

class Pull : public Movers
{
protected:
    Pull() : Movers({".....", "@...X", "....."}) {}
};

TEST_F(Pull, AFarTargetLandsBesideTheOwnerNearestItsCellAndANeighbourStays)
{
    ASSERT_TRUE(Run(Use<PullAction>(4, 1)));
    EXPECT_EQ((Lines{".....", "@X...", "....."}), Dump(5, 3));
    ASSERT_TRUE(Run(Use<PullAction>(1, 1)));
    EXPECT_EQ((Lines{".....", "@X...", "....."}), Dump(5, 3));
}

class Rushes : public Movers
{
protected:
    Rushes() : Movers({"......", "......", "@...a.", "....b.", "......"}) {}
};

TEST_F(Rushes, TheThreatRushLandsNextToItsTopThreatNearestItselfAndTakesItsThreatBack)
{
    UnitAI* ai = Computer({"a", "b"});
    const float a = ai->FindThreatEntry(Unit("a"))->weight;
    const float b = ai->FindThreatEntry(Unit("b"))->weight;
    ASSERT_TRUE(Run(Use<ThreatRushAction>(0, 0)));
    Settle();
    EXPECT_FLOAT_EQ(a, ai->FindThreatEntry(Unit("a"))->weight);
    EXPECT_FLOAT_EQ(b, ai->FindThreatEntry(Unit("b"))->weight);
    EXPECT_TRUE(Unit("Owner")->moved);
    const auto [x, y] = CellOf("Owner");
    EXPECT_EQ(3.0f, x) << "the free cell beside the threat on the owner's side";
    // The landing's square holds both party units.
    for (const char* unit : {"a", "b"})
    {
        auto* effect = Unit(unit)->GetComponent<RushEffect>();
        ASSERT_NE(nullptr, effect) << unit;
        EXPECT_EQ(2, effect->movePenalty);
    }
    EXPECT_EQ(5u, Dump(6, 5).size());
}

TEST_F(Rushes, AThreatRushWithoutATargetLeavesEveryThreatAsItWas)
{
    UnitAI* ai = Computer({"a", "b"});
    for (const char* unit : {"a", "b"})
        Info(unit)->detectable = false;
    const float a = ai->FindThreatEntry(Unit("a"))->weight;
    const float b = ai->FindThreatEntry(Unit("b"))->weight;
    const Lines before = Dump(6, 5);
    ASSERT_TRUE(Run(Use<ThreatRushAction>(0, 0)));
    EXPECT_FLOAT_EQ(a, ai->FindThreatEntry(Unit("a"))->weight);
    EXPECT_FLOAT_EQ(b, ai->FindThreatEntry(Unit("b"))->weight);
    EXPECT_EQ(before, Dump(6, 5));
    EXPECT_FALSE(Unit("Owner")->moved);
}

class FarRush : public Movers
{
protected:
    FarRush() : Movers({"a....", ".@...", "....b"}) {}
};

TEST_F(FarRush, WithoutMarkedCellsItStaysAndHobblesThePartyAroundItself)
{
    Info("Owner")->group = 1;
    ASSERT_TRUE(Run(Use<FarRushAction>(0, 0)));
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), CellOf("Owner"));
    EXPECT_NE(nullptr, Unit("a")->GetComponent<RushEffect>());
    EXPECT_EQ(nullptr, Unit("b")->GetComponent<RushEffect>());

    Targets({{0, 0}, {4, 2}, {3, 0}});
    ASSERT_TRUE(Run(Use<FarRushAction>(0, 0)));
    const auto [x, y] = CellOf("Owner");
    EXPECT_LE(std::abs(x - 4), 1.0f) << "beside the farthest marked cell";
    EXPECT_LE(std::abs(y - 2), 1.0f) << "beside the farthest marked cell";
    EXPECT_NE(nullptr, Unit("b")->GetComponent<RushEffect>());
    EXPECT_EQ(3u, Dump(5, 3).size());
}
} // namespace
} // namespace Game
