#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/services/GameContentLists.h"
#include "managed/game/state/tests/BattleFixture.h"

namespace Game
{
namespace
{
class GameStateHubTest : public ::testing::Test, public BattleFixture
{
protected:
    // Names of the units in the list, in order.
    template <class List> static std::string Names(List* list)
    {
        std::string names;
        for (int32_t i = 0; i < list->Count(); i++)
            names += (*list)[i]->GetGameObject()->GetName()->ToUTF8();
        return names;
    }
};

TEST_F(GameStateHubTest, ActiveUnitOutsideTheListIsNone)
{
    Draw({"ab.A"});
    for (int32_t index : {-1, 3})
    {
        hub->activeIndex = index;
        EXPECT_EQ(hub->GetActiveUnit(), nullptr) << index;
    }
    hub->activeIndex = 2;
    EXPECT_EQ(hub->GetActiveUnit(), Unit(2));
}

TEST_F(GameStateHubTest, EligibilityFollowsTheTurnFlags)
{
    Draw({"abcdA"});
    struct Case
    {
        bool acted, moved, done, standing, active;
        bool eligible;
    };
    const Case cases[] = {
        {false, false, false, true, true, true},   {true, false, false, true, true, true},
        {false, true, false, true, true, true},    {true, true, false, true, true, false},
        {false, false, true, true, true, false},   {false, false, false, false, true, false},
        {false, false, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        GridUnit* unit = Unit(1);
        unit->acted = c.acted;
        unit->moved = c.moved;
        unit->done = c.done;
        unit->GetInfo()->health = c.standing ? 5 : 0;
        unit->GetGameObject()->SetActive(c.active);
        EXPECT_EQ(hub->IsEligible(1), c.eligible) << c.acted << c.moved << c.done << c.standing << c.active;
    }
    EXPECT_FALSE(hub->IsEligible(-1));
    EXPECT_FALSE(hub->IsEligible(5));
}

TEST_F(GameStateHubTest, IndexScansWrapWithinTheParty)
{
    Draw({"abcdA"});
    EXPECT_EQ(hub->NextEligibleIndex(hub->partySize), 0);
    EXPECT_EQ(hub->PreviousEligibleIndex(-1), 3);
    Unit(0)->done = true;
    Unit(3)->done = true;
    EXPECT_EQ(hub->NextEligibleIndex(3), 1);
    EXPECT_EQ(hub->PreviousEligibleIndex(0), 2);
    // Nobody eligible: the scans end on their start instead of spinning.
    for (int32_t i = 0; i < 4; i++)
        Unit(i)->done = true;
    EXPECT_EQ(hub->NextEligibleIndex(2), 2);
    EXPECT_EQ(hub->PreviousEligibleIndex(2), 2);
}

TEST_F(GameStateHubTest, SelectFirstEligibleScansTheWholeList)
{
    Draw({"abA.B"});
    hub->activeIndex = 1;
    Unit(0)->done = true;
    Unit(1)->acted = Unit(1)->moved = true;
    Unit(2)->GetInfo()->SetEnabled(false);
    EXPECT_EQ(hub->SelectFirstEligible(), 3);
    EXPECT_EQ(hub->activeIndex, 3);
    Unit(3)->done = true;
    hub->activeIndex = 1;
    EXPECT_EQ(hub->SelectFirstEligible(), GameStateHub::kNoneEligible);
    EXPECT_EQ(hub->SelectFirstEligible(), 2147483647);
    EXPECT_EQ(hub->activeIndex, 1);
}

TEST_F(GameStateHubTest, NeighbourSearchesGoColumnByColumn)
{
    Draw({
        "c.A",
        "#aB",
        "b.d",
    });
    GridUnit* a = Unit(0);
    EXPECT_EQ(hub->FindSameSideAround(a, 0)->Count(), 0);
    // Columns left to right, rows bottom to top within a column.
    EXPECT_EQ(Names(hub->FindSameSideAround(a, 1)), "bcd");
    EXPECT_EQ(Names(hub->FindSameSideAround(Unit(4), 1)), "B");
    // The point itself stays out, any group's resolvers come in by the group asked.
    pravix::List<pravix::Ref<ActionResolver>>* party = hub->FindUnitsInSquare(0, 1, 1, 1);
    EXPECT_EQ(Names(party), "bcd");
    EXPECT_EQ(Names(hub->FindUnitsInSquare(1, 1, 1, 1)), "BA");
    EXPECT_EQ(Names(hub->FindUnitsInSquare(0, 1, 0, 0)), "a");
}

TEST_F(GameStateHubTest, NearestPartyUnitTakesTheEarlierOfEquals)
{
    Draw({"a.A.b"});
    EXPECT_EQ(hub->FindNearestPartyUnit(Unit(2)), Unit(0));
    Unit(1)->cellX = 3;
    EXPECT_EQ(hub->FindNearestPartyUnit(Unit(2)), Unit(1));
    EXPECT_EQ(hub->FindNearestPartyUnit(Unit(0)), Unit(0));
    // A hundred or more away is never found.
    Unit(0)->cellX = 102;
    Unit(1)->cellX = -98;
    EXPECT_EQ(hub->FindNearestPartyUnit(Unit(2)), nullptr);
    Unit(1)->cellX = -97.5f;
    EXPECT_EQ(hub->FindNearestPartyUnit(Unit(2)), Unit(1));
}

TEST_F(GameStateHubTest, PartyListsAndSideOneLists)
{
    Draw({"abABC"});
    EXPECT_EQ(Names(hub->CopyUnits()), "ab");
    Unit(3)->GetGameObject()->SetActive(false);
    Unit(4)->GetInfo()->SetEnabled(false);
    EXPECT_EQ(Names(hub->ListActiveSideOneUnits()), "A");
    EXPECT_EQ(hub->FindListedUnit(Unit(2)), Unit(2));
    EXPECT_EQ(hub->FindListedUnit(MakeUnit("Stray", 1)), nullptr);
    Unit(1)->memberId = 4;
    EXPECT_EQ(hub->IndexOfMemberId(4), 1);
    EXPECT_EQ(hub->IndexOfMemberId(6), -1);
    Unit(0)->GetInfo()->health = 2;
    hub->HealParty();
    EXPECT_EQ(Unit(0)->GetInfo()->health, 10);
}

TEST_F(GameStateHubTest, RandomSideOneUnitSkipsMarkedUnits)
{
    Draw({"aABC"});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    GameContentLists::Instance()->markedUnits->Add(Unit(3));
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(hub->PickRandomSideOneUnit(), Unit(2));
    GameContentLists::Instance()->markedUnits->Add(Unit(2));
    EXPECT_EQ(hub->PickRandomSideOneUnit(), nullptr);
}
} // namespace
} // namespace Game
