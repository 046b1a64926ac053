#include <gtest/gtest.h>

#include <optional>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Quaternion.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/SpawnPoint.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// Party unit a on a 6 × 1 board whose spawn point West is at (0, 0); the second group's first name is the
// fixture's "Helper" prefab.
class HubArrivals : public ::testing::Test, public BattleCommandFixture
{
protected:
    HubArrivals()
    {
        Build({".....a"});
        Unit(0)->memberId = 0;
        hub->markerTransform = layer->GetTransform();
        auto* point = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("West"))->AddComponent<SpawnPoint>();
        point->gridPosition = Vector2(0, 0);
        point->flags->Add(0);
        auto* stand = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Stand"))->GetTransform();
        point->standPoints->Add(stand);
        layout->spawnPoints->Add(point);
        lists->secondNames->Add(pravix::Str("Helper"));
        lists->flaggedIndices = pravix::NewObject<pravix::List<int32_t>>();
        world.Step();
    }
};

TEST_F(HubArrivals, ASecondGroupArrivalIsPlacedUnlessItWalksIn)
{
    struct Case
    {
        std::optional<bool> walkIn;
        float endX;
    };
    for (const Case c : {Case{true, 0}, Case{false, 3}, Case{std::nullopt, 3}})
    {
        ASSERT_GE(
            Play(hub->MakeSecondGroupSpawnRoutine(pravix::Str("West"), 0, Vector2(3, 0), true, c.walkIn, true, false),
                 1000),
            0);
        GridUnit* helper = Unit(1);
        SCOPED_TRACE(c.walkIn.has_value() ? (*c.walkIn ? "walking in" : "not walking in") : "no walk-in flag");
        EXPECT_EQ(helper->GetGameObject()->GetName()->ToUTF8(), "Helper");
        EXPECT_EQ(helper->cellX, c.endX);
        EXPECT_EQ(Cell(c.endX, 0)->occupant.Get(), helper->GetGameObject());
        EXPECT_EQ(hub->partySize, 2);
        // Off the board again for the next case.
        helper->SetCellKind(GridCell::kFree);
        helper->SetCellOccupant(nullptr);
        TessalyEngine::Object::DestroyImmediate(helper->GetGameObject());
        hub->units->RemoveAt(1);
        hub->partySize = 1;
    }
}

TEST_F(HubArrivals, AnArrivalWithoutACellToTakeLogsAndEnds)
{
    ExpectLoggedLine("GameStateHub: no cell to place the arrival on");
    ExpectLoggedLine("GameStateHub: no roster member of member id 3");
    LogCapture log;
    ASSERT_GE(Play(hub->MakeSecondGroupSpawnRoutine(pravix::Str("West"), 0, std::nullopt, true, false, true, false)),
              0);
    EXPECT_TRUE(log.Contains("no cell to place the arrival on"));
    EXPECT_EQ(Unit(1)->cellX, 0);
    EXPECT_LE(Play(hub->MakeMemberSpawnRoutine(pravix::Str("West"), 3, Vector2(2, 0), true, false, true, false)), 1);
    EXPECT_TRUE(log.Contains("no roster member of member id 3"));
    // The special flag is taken even when nobody comes, and an arrival never clears it.
    EXPECT_TRUE(hub->firstStage);
    Play(hub->MakeMemberSpawnRoutine(pravix::Str("West"), 3, Vector2(2, 0), true, false, false, false));
    EXPECT_TRUE(hub->firstStage);
}

TEST_F(HubArrivals, AfterAMemberArrivesEachOpponentTurnsToItsNearestPartyUnitWithinReach)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->memberName = pravix::Str("Ada");
    member->trait = object->AddComponent<TraitDefinition>();
    member->trait->baseMax = 9;
    member->trait->atlas = atlas;
    member->actor = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Scout"))->AddComponent<ActorDefinition>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    PlayerProfile::Instance()->roster->Add(member);
    // One opponent beside the member's cell to be, one far beyond the reach of any party unit.
    auto opponent = [&](const char* name, float x, float y)
    {
        GridCell* cell = NewCell(static_cast<int32_t>(x), static_cast<int32_t>(y));
        cell->GetTransform()->SetPosition(TessalyEngine::Vector3(x * kSpacing, y * kSpacing, 0));
        GridUnit* unit = MakeUnit(name, 1);
        Place(unit, cell);
        hub->units->Add(unit);
        Prepare(unit, hub->units->Count() - 1);
        unit->memberId = 0;
        unit->body->SetRotation(TessalyEngine::Quaternion::FromEuler(0, 0, 0));
        return unit;
    };
    GridUnit* near = opponent("Near", 3, 1);
    GridUnit* far = opponent("Far", 150, 0);
    ASSERT_GE(Play(hub->MakeMemberSpawnRoutine(pravix::Str("West"), 1, Vector2(2, 0), true, std::nullopt, false, false),
                   1000),
              0);
    GridUnit* joined = Unit(0);
    EXPECT_EQ(joined->member.Get(), member);
    EXPECT_EQ(joined->cellX, 2);
    auto forwardX = [](GridUnit* unit)
    { return TessalyEngine::Quaternion::RotateVector(unit->body->GetRotation(), TessalyEngine::Vector3(1, 0, 0)).x; };
    // The member stands left of the near one, which turns to it; the far one keeps its facing.
    EXPECT_NEAR(forwardX(near), -1.0f, 1e-4f);
    EXPECT_NEAR(forwardX(far), 1.0f, 1e-4f);
}
} // namespace
} // namespace Game
