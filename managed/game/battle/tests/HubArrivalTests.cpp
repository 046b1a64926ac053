#include <gtest/gtest.h>

#include <optional>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/world/SpawnPoint.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// Party unit a on a 6 × 1 board whose spawn point West is at (0, 0); the second group's first name is the
// fixture's "Helper" prefab.
class HubArrivals : public ::testing::Test, public HubCommandFixture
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
    LogCapture log;
    ASSERT_GE(Play(hub->MakeSecondGroupSpawnRoutine(pravix::Str("West"), 0, std::nullopt, true, false, true, false)),
              0);
    EXPECT_TRUE(log.Contains("no cell to place the arrival on"));
    EXPECT_EQ(Unit(1)->cellX, 0);
    EXPECT_LE(Play(hub->MakeMemberSpawnRoutine(pravix::Str("West"), 3, Vector2(2, 0), true, false, true, false)), 1);
    EXPECT_TRUE(log.Contains("no roster member of member id 3"));
    // The special flag is taken even when nobody comes.
    EXPECT_TRUE(hub->firstStage);
}
} // namespace
} // namespace Game
