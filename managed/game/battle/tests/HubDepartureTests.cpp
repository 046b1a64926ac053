#include <gtest/gtest.h>

#include <string>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace
{
class HubDepartures : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubDepartures() { world.Step(3); }

    // The frame count of every effect now playing frames of the name.
    static std::vector<int32_t> EffectFrames(const std::string& name)
    {
        std::vector<int32_t> counts;
        auto* all =
            TessalyEngine::Object::FindObjectsOfType(TessalyEngine::Object::RuntimeTypeOf<KiteSpriteAnimation>());
        for (int32_t i = 0; i < all->Length(); i++)
        {
            auto* animation = static_cast<KiteSpriteAnimation*>((*all)[i].Get());
            if (animation->GetFrameCount() > 0 && (*animation->spriteNames)[0]->ToUTF8().find("fx_" + name + "_") == 0)
                counts.push_back(animation->GetFrameCount());
        }
        return counts;
    }
};

TEST_F(HubDepartures, ALeaverIsGoneAndOnlyAPartyUnitLowersThePartysCount)
{
    struct Case
    {
        int32_t unit;
        bool vanish;
        int32_t partyAfter;
    };
    for (const Case c : {Case{0, false, 1}, Case{2, false, 2}, Case{1, true, 1}, Case{2, true, 2}})
    {
        Build({"ab.A."});
        AddPoint("Exit", 4, 0);
        pravix::Ref<GridUnit> leaver = Unit(c.unit);
        const TessalyEngine::Vector2 from(leaver->cellX, leaver->cellY);
        ASSERT_GE(Play(hub->MakeUnitLeaveRoutine(pravix::Str("Exit"), leaver, c.vanish)), 0);
        world.Step();
        SCOPED_TRACE(std::to_string(c.unit) + (c.vanish ? " vanishing" : " walking"));
        EXPECT_FALSE(TessalyEngine::Object::IsAlive(leaver));
        EXPECT_EQ(hub->units->Count(), 2);
        EXPECT_EQ(hub->partySize, c.partyAfter);
        EXPECT_EQ(Cell(from.x, from.y)->kind, GridCell::kFree);
        EXPECT_EQ(Cell(4, 0)->kind, GridCell::kFree);
        ClearDrawn();
        layout->boardObjects->Clear();
    }
}

TEST_F(HubDepartures, AMissingPointIsLoggedAndTheUnitStays)
{
    ExpectLoggedLine("Gate: no board point of that name");
    ExpectLoggedLine("GameStateHub: no listed unit to leave");
    Build({"ab.A."});
    LogCapture log;
    EXPECT_LE(Play(hub->MakeUnitLeaveRoutine(pravix::Str("Gate"), Unit(0), false)), 1);
    EXPECT_LE(Play(hub->MakeListedLeaveRoutine(pravix::Str("Gate"))), 1);
    EXPECT_TRUE(log.Contains("Gate: no board point of that name"));
    EXPECT_TRUE(log.Contains("no listed unit to leave"));
    EXPECT_EQ(hub->units->Count(), 3);
    EXPECT_EQ(hub->partySize, 2);
}

TEST_F(HubDepartures, TheVanishVariantFollowsTheSlot)
{
    for (const auto& [slot, variant] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{4, 2}})
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), slot);
        Build({"a...."});
        const std::string chosen = "vanish_" + std::to_string(variant);
        const std::string other = "vanish_" + std::to_string(3 - variant);
        const size_t chosenBefore = EffectFrames(chosen).size();
        const size_t otherBefore = EffectFrames(other).size();
        hub->StartCoroutine(hub->MakeUnitLeaveRoutine(pravix::Str("Exit"), Unit(0), true).Get());
        world.Step(2);
        const std::vector<int32_t> frames = EffectFrames(chosen);
        ASSERT_EQ(frames.size(), chosenBefore + 1) << slot;
        EXPECT_EQ(frames.back(), 13);
        EXPECT_EQ(EffectFrames(other).size(), otherBefore) << slot;
        world.Step(50);
        ClearDrawn();
    }
}

TEST_F(HubDepartures, OpponentsLeaveThroughTheirNearestPointTheFirstOfEquals)
{
    Build({
        "a...A..",
        ".....B.",
    });
    // Both points are two steps from A; B is at 0 and stays.
    BoardObject* first = AddPoint("West", 2, 1);
    AddPoint("East", 6, 1);
    Unit(2)->GetInfo()->health = 0;
    pravix::Ref<GridUnit> leaver = Unit(1);
    ASSERT_GE(Play(hub->MakeOpponentsLeaveRoutine(), 2000), 0);
    EXPECT_FALSE(hub->units->Contains(leaver));
    EXPECT_EQ(leaver->cellX, first->gridPosition.x);
    EXPECT_EQ(leaver->cellY, first->gridPosition.y);
    EXPECT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(hub->partySize, 1);
}

TEST_F(HubDepartures, ListedUnitsOfANumberVanishEvenSideBySide)
{
    Build({"aABC."});
    for (int32_t i = 1; i <= 3; i++)
        lists->markedUnits->Add(Unit(i));
    Unit(1)->contentIndex = 7;
    Unit(2)->contentIndex = 7;
    Unit(3)->contentIndex = 8;
    pravix::Ref<GridUnit> kept = Unit(3);
    ASSERT_GE(Play(hub->MakeRemoveListedRoutine(7)), 0);
    EXPECT_EQ(lists->markedUnits->Count(), 1);
    EXPECT_EQ((*lists->markedUnits)[0].Get(), kept.Get());
    EXPECT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(Cell(1, 0)->kind, GridCell::kFree);
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kFree);
    EXPECT_EQ(hub->partySize, 1);
}

TEST_F(HubDepartures, EveryActiveOpponentVanishesInTurn)
{
    Build({"aAB"});
    const int32_t frames = Play(hub->MakeVanishOpponentsRoutine());
    EXPECT_NEAR(frames, 2 * Frames(GameStateHub::kOpponentVanishSeconds), 2);
    EXPECT_EQ(hub->units->Count(), 1);
    EXPECT_EQ(hub->partySize, 1);
    EXPECT_EQ(Cell(1, 0)->kind, GridCell::kFree);
}
} // namespace
} // namespace Game
