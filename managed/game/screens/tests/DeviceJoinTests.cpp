#include <gtest/gtest.h>

#include "managed/game/screens/DeviceColorPlayer.h"
#include "managed/game/screens/DeviceJoinManager.h"
#include "managed/game/screens/tests/JoinSceneTest.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector3;

class DeviceJoinTest : public JoinSceneTest<DeviceJoinManager, DeviceColorPlayer>
{
protected:
    std::vector<std::string> LabelsOf(int32_t joined)
    {
        return JoinSceneTest::LabelsOf(joined, "Press a button on a controller to join");
    }
};

TEST_F(DeviceJoinTest, FourControllersJoinAtTheSpawnPointsAndAFifthPressDoesNothing)
{
    EXPECT_EQ(Labels(), LabelsOf(0));
    const Vector3 expected[] = {Vector3(-1, 1, -10), Vector3(1, 1, -10), Vector3(-1, -1, -10), Vector3(1, -1, -10)};
    for (int32_t i = 0; i < 4; i++)
    {
        Press(pads[i], {static_cast<int32_t>(15 + i)});
        ASSERT_EQ(manager->JoinedPlayers->Count(), i + 1);
        EXPECT_EQ(JoinText(PlaceOf(i)), JoinText(expected[i]));
        EXPECT_EQ(Joined(i)->GetBoundDevice(), pads[i].Get());
        EXPECT_EQ(Labels(), LabelsOf(i + 1));
    }
    Press(pads[0]);
    Press(pads[4]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 4) << "full";
    EXPECT_EQ(manager->SpawnPoints->Count(), 0);
}

TEST_F(DeviceJoinTest, ADetachedControllersPlayerLeavesAndTheNextJoinsWhereItStood)
{
    for (int32_t i = 0; i < 4; i++)
        Press(pads[i]);
    Press(pads[0]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 4) << "a joined controller spawns nobody";
    pravix::Ref<DeviceColorPlayer> second = Joined(1);
    second->GetTransform()->SetPosition(Vector3(4, 5, -10));
    HelmInputManager::DetachDevice(pads[1]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 3);
    EXPECT_EQ(Labels(), LabelsOf(3)) << "the hint is back";
    EXPECT_TRUE(Object::IsAlive(second)) << "it goes at the frame's end";
    world.Step();
    EXPECT_FALSE(Object::IsAlive(second));
    Press(pads[4]);
    ASSERT_EQ(manager->JoinedPlayers->Count(), 4);
    EXPECT_EQ(JoinText(PlaceOf(3)), JoinText(Vector3(4, 5, -10)));
}

TEST_F(DeviceJoinTest, HeldButtonsShowTheFirstColourInOrderAndAnUnboundPlayerIsTranslucent)
{
    ExpectHeldColoursInOrderAndATranslucentTemplate();
}

TEST_F(DeviceJoinTest, APlayerTurnsWithTheStickMovedLast)
{
    Press(pads[0]);
    DeviceColorPlayer* player = Joined(0);
    // A frame is a fiftieth of a second: a full stick turns 10 degrees.
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {4}).y, -10.0f, 0.01f) << "the left stick right";
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {4, 13}).y, 10.0f, 0.01f) << "the pad left, moved after it";
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {1}).x, 10.0f, 0.01f) << "the left stick up";
}

TEST_F(DeviceJoinTest, APlayerDestroyedElsewhereKeepsItsPlaceWhileItsDeviceIsFree)
{
    Press(pads[0]);
    Object::Destroy(Joined(0)->GetGameObject());
    world.Step();
    EXPECT_EQ(manager->JoinedPlayers->Count(), 1);
    EXPECT_TRUE(manager->IsDeviceFree(pads[0]));
    Press(pads[0]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2);
}

TEST_F(DeviceJoinTest, TheManagerTakesItsDetachHandlerAwayWhenDestroyed)
{
    EXPECT_EQ(HelmInputManager::DeviceDetached.Count(), detachHandlersBefore + 1);
    Object::Destroy(manager->GetGameObject());
    world.Step();
    EXPECT_EQ(HelmInputManager::DeviceDetached.Count(), detachHandlersBefore);
}
} // namespace
} // namespace Game
