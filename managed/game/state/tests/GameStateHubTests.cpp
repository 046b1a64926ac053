#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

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
    ExpectLoggedLine("GameStateHub: no party unit of member id Companion");
    ExpectLoggedLine("GameStateHub: no party unit of member id 6");
    Draw({"abABC"});
    EXPECT_EQ(Names(hub->CopyUnits()), "ab");
    Unit(3)->GetGameObject()->SetActive(false);
    Unit(4)->GetInfo()->SetEnabled(false);
    EXPECT_EQ(Names(hub->ListActiveSideOneUnits()), "A");
    EXPECT_EQ(hub->FindListedUnit(Unit(2)), Unit(2));
    EXPECT_EQ(hub->FindListedUnit(MakeUnit("Stray", 1)), nullptr);
    Unit(1)->memberId = 4;
    EXPECT_EQ(hub->IndexOfMemberId(4), 1);
    LogCapture log;
    EXPECT_EQ(hub->IndexOfMemberId(15), -1);
    EXPECT_TRUE(log.Contains("GameStateHub: no party unit of member id Companion"));
    EXPECT_EQ(hub->IndexOfMemberId(6), -1);
    EXPECT_TRUE(log.Contains("GameStateHub: no party unit of member id 6"));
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

namespace Game
{
namespace
{
TEST_F(GameStateHubTest, MemberlessPartyUnitsListOnlyAsGuests)
{
    Draw({"abcA"});
    Unit(1)->memberId = GridUnit::kMemberlessId;
    Unit(2)->memberId = GridUnit::kMemberlessId;
    Unit(2)->GetGameObject()->SetName(pravix::Str("cGuest"));
    EXPECT_EQ(Names(hub->ListPartyUnits()), "acGuest");
    EXPECT_FALSE(GridUnit::IsAlive(Unit(2))) << "memberless units never count as alive";
    EXPECT_TRUE(GridUnit::IsAlive(Unit(0)));
}

// A board whose layout lists a board object "Gate" with an animated part.
class BoardAnimation : public GameStateHubTest
{
protected:
    BoardAnimation()
    {
        board->currentLayout =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
        board->currentLayout->boardObjects = pravix::NewObject<pravix::List<pravix::Ref<BoardObject>>>();
        gate = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Gate"))->AddComponent<BoardObject>();
        board->currentLayout->boardObjects->Add(gate);
    }

    static pravix::Routine Finish(GameStateHub* host, pravix::String* name, bool* done)
    {
        co_yield host->StartCoroutine(GameStateHub::MakeBoardAnimationRoutine(name).Get());
        *done = true;
    }

    // Frames until the routine hands back to its caller, -1 past the limit.
    int32_t FramesOf(const char* name, int32_t limit)
    {
        bool done = false;
        hub->StartCoroutine(Finish(hub, pravix::Str(name), &done).Get());
        for (int32_t frames = 0; frames <= limit; frames++)
        {
            if (done)
                return frames;
            world.Step();
        }
        return -1;
    }

    pravix::Ref<BoardObject> gate;
};

TEST_F(BoardAnimation, MissingObjectsAndPartsAreLogged)
{
    ExpectLoggedLine("Door: no board object of that name");
    ExpectLoggedLine("GameStateHub: the board object has no animated part: Gate");
    LogCapture log;
    EXPECT_EQ(FramesOf("Door", 5), 1);
    EXPECT_TRUE(log.Contains("Door: no board object of that name"));
    EXPECT_EQ(FramesOf("Gate", 5), 1);
    EXPECT_TRUE(log.Contains("GameStateHub: the board object has no animated part: Gate"));
    gate->animatedPart = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Still"));
    EXPECT_EQ(FramesOf("Gate", 5), 1);
}

TEST_F(BoardAnimation, ALoopingAnimationIsLetGo)
{
    gate->animatedPart = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Wings"));
    gate->animatedPart->AddComponent<KiteSprite>();
    KiteSpriteAnimation* animation = gate->animatedPart->AddComponent<KiteSpriteAnimation>();
    animation->SetLoop(true);
    animation->SetEnabled(false);
    LogCapture log;
    const int32_t frames = FramesOf("Gate", GameStateHub::kAnimationWaitFrames + 5);
    EXPECT_TRUE(animation->GetEnabled());
    EXPECT_TRUE(animation->Running()) << "it loops on";
    EXPECT_NEAR(frames, GameStateHub::kAnimationWaitFrames, 2);
    EXPECT_TRUE(log.Contains("GameStateHub: gave up waiting for the board animation of Gate"));
}
} // namespace
} // namespace Game
