#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// The active unit a stands at (5, 2) of a 12 × 5 board; party units have member ids of their own, the other
// side member id 0 unless a test says otherwise.
class HubRally : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubRally() { world.Step(3); }

    void BuildRally(const std::vector<std::string>& rows)
    {
        Build(rows);
        for (int32_t i = 0; i < hub->units->Count(); i++)
            Unit(i)->memberId = i < hub->partySize ? i : 0;
        hub->activeIndex = 0;
        hub->rallyVoice = false;
    }

    static Vector2 CellOf(GridUnit* unit) { return Vector2(unit->cellX, unit->cellY); }
};

TEST_F(HubRally, OpponentsBesideTheActiveUnitAreThrownBackUnlessHeld)
{
    BuildRally({
        "............",
        "............",
        "...ACa.B....",
        "......E.....",
        "...D........",
    });
    GridUnit* held = Unit(3);
    held->GetInfo()->immovable = true;
    // A memberless unit is thrown even when held, unless it is a guest.
    GridUnit* memberless = Unit(4);
    memberless->memberId = GridUnit::kMemberlessId;
    memberless->GetInfo()->immovable = true;
    GridUnit* guest = Unit(5);
    guest->memberId = GridUnit::kMemberlessId;
    guest->GetInfo()->immovable = true;
    guest->GetGameObject()->SetName(pravix::Str("E Guest"));
    ASSERT_GE(Play(hub->MakeRestRoutine(), 2000), 0);
    // Two to the left lands at the centre plus 2.5 times that.
    EXPECT_TRUE(Vector2::Equal(CellOf(Unit(1)), Vector2(0, 2)));
    EXPECT_TRUE(Vector2::Equal(CellOf(held), Vector2(4, 2)));
    EXPECT_TRUE(Vector2::Equal(CellOf(Unit(2)), Vector2(7, 2)));
    EXPECT_TRUE(Vector2::NotEqual(CellOf(memberless), Vector2(3, 0)));
    EXPECT_TRUE(Vector2::Equal(CellOf(guest), Vector2(6, 1)));
}

TEST_F(HubRally, ThePartyFormsACrossTheFifthBesideTheCellAbove)
{
    BuildRally({
        "............",
        "............",
        ".....a......",
        "............",
        "bcde........",
    });
    GridUnit* fifth = MakeUnit("f", 0);
    Place(fifth, Cell(8, 0));
    hub->units->Insert(5, fifth);
    hub->partySize++;
    Prepare(fifth, 5);
    fifth->memberId = 5;
    ASSERT_GE(Play(hub->MakeRestRoutine(), 3000), 0);
    const Vector2 cross[] = {{5, 3}, {5, 1}, {6, 2}, {4, 2}};
    for (int32_t i = 0; i < 4; i++)
        EXPECT_TRUE(Vector2::Equal(CellOf(Unit(i + 1)), cross[i])) << i;
    // The fifth takes a cell of the ring around the cell above.
    EXPECT_LE(GridBoard::DiagonalDistance(CellOf(fifth), Vector2(5, 3)), 1.5f);
    for (const Vector2& taken : cross)
        EXPECT_TRUE(Vector2::NotEqual(CellOf(fifth), taken));
    EXPECT_TRUE(Vector2::Equal(CellOf(Unit(0)), Vector2(5, 2)));
}

TEST_F(HubRally, WithNobodyToThrowThePartyIsRefreshedAtOnce)
{
    BuildRally({
        ".....",
        "..a..",
        "b....",
    });
    Unit(1)->GetInfo()->health = 2;
    auto* uncharged = Unit(0)->GetGameObject()->AddComponent<ActionScriptBase>();
    uncharged->startsUncharged = true;
    uncharged->charge = 3;
    auto* charged = Unit(0)->GetGameObject()->AddComponent<ActionScriptBase>();
    charged->chargeCost = 4;
    Unit(0)->actions->Add(uncharged);
    Unit(0)->actions->Add(charged);
    hub->StartCoroutine(hub->MakeRestRoutine().Get());
    // No throw to wait for: the refresh happens in the routine's first step.
    EXPECT_EQ(Unit(1)->GetInfo()->health, 10);
    EXPECT_EQ(uncharged->charge, 0);
    EXPECT_EQ(charged->charge, charged->GetScaledValue());
    EXPECT_GT(charged->charge, 0);
    world.Step(200);
}

TEST_F(HubRally, OnlyARallyWithItsVoiceEndsTransformed)
{
    for (bool voice : {false, true})
    {
        BuildRally({"..a.."});
        hub->rallyVoice = voice;
        ASSERT_GE(Play(hub->MakeRestRoutine(), 1000), 0);
        EXPECT_EQ(Unit(0)->view->altLook, voice);
        ClearDrawn();
    }
}

TEST_F(HubRally, OnlyTheFirstSlotsFirstRallyShowsItsSceneAndWaitsForIt)
{
    struct Case
    {
        int32_t slot;
        bool entryDone;
        bool scene;
    };
    for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}})
    {
        SCOPED_TRACE(c.slot);
        BuildRally({"..a.."});
        hub->rallyVoice = true;
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), c.slot);
        ContentDatabase::CompletedEntries()->Clear();
        if (c.entryDone)
            ContentDatabase::CompletedEntries()->Add(pravix::Str("Landing"));
        bool ended = false;
        hub->StartCoroutine(Watch(hub, hub->MakeRestRoutine(), std::shared_ptr<bool>(&ended, [](bool*) {})).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended || world.Find("First Rally(Clone)") != nullptr; }, 1000));
        TessalyEngine::GameObject* shown = world.Find("First Rally(Clone)");
        EXPECT_EQ(shown != nullptr, c.scene);
        if (shown != nullptr)
        {
            world.Step(50);
            EXPECT_FALSE(ended) << "the rally waits while its scene plays";
            EXPECT_EQ(shown->GetTransform()->GetPosition().x, GameStateHub::kOverlayOffset);
            TessalyEngine::Object::Destroy(shown);
        }
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 600));
        EXPECT_TRUE(Unit(0)->view->altLook);
        ClearDrawn();
    }
    ContentDatabase::CompletedEntries()->Clear();
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
}

TEST_F(HubRally, AThrownUnitThatNeverArrivesIsNamedAndTheRallyGoesOn)
{
    ExpectLoggedLine("GameStateHub: the rally gave up waiting for A");
    BuildRally({"...A.a."});
    LogCapture log;
    GridUnit* stuck = Unit(1);
    const int32_t start = world.FramesRun();
    bool ended = false;
    hub->StartCoroutine(Watch(hub, hub->MakeRestRoutine(), std::shared_ptr<bool>(&ended, [](bool*) {})).Get());
    stuck->StopAllCoroutines();
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, GameStateHub::kRallyWaitFrames + 100));
    EXPECT_GE(world.FramesRun() - start, GameStateHub::kRallyWaitFrames);
    EXPECT_TRUE(log.Contains("the rally gave up waiting for A"));
}
} // namespace
} // namespace Game
