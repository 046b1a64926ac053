#include <gtest/gtest.h>

#include "managed/game/screens/ActionColorPlayer.h"
#include "managed/game/screens/ActionJoinManager.h"
#include "managed/game/screens/tests/JoinSceneTest.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

class ActionJoinTest : public JoinSceneTest<ActionJoinManager, ActionColorPlayer>
{
protected:
    std::vector<std::string> LabelsOf(int32_t joined)
    {
        return JoinSceneTest::LabelsOf(joined, "Press a button on a controller, or a, s, d or f, to join");
    }
    HelmDevice* DeviceOf(int32_t at) { return Joined(at)->GetBoundActions()->Device(); }
};

TEST_F(ActionJoinTest, FourControllersJoinAtTheSpawnPointsAndAFifthPressDoesNothing)
{
    EXPECT_EQ(Labels(), LabelsOf(0));
    const Vector3 expected[] = {Vector3(-1, 1, -10), Vector3(1, 1, -10), Vector3(-1, -1, -10), Vector3(1, -1, -10)};
    for (int32_t i = 0; i < 4; i++)
    {
        Press(pads[i], {static_cast<int32_t>(15 + i)});
        ASSERT_EQ(manager->JoinedPlayers->Count(), i + 1);
        EXPECT_EQ(JoinText(PlaceOf(i)), JoinText(expected[i]));
        EXPECT_EQ(DeviceOf(i), pads[i].Get());
        EXPECT_EQ(Labels(), LabelsOf(i + 1));
    }
    Press(pads[4]);
    PressKey();
    EXPECT_EQ(manager->JoinedPlayers->Count(), 4) << "full";
    EXPECT_EQ(manager->SpawnPoints->Count(), 0);
}

TEST_F(ActionJoinTest, ADetachedControllersPlayerLeavesWithItsOwnSetAndTheNextJoinsWhereItStood)
{
    for (int32_t i = 0; i < 3; i++)
        Press(pads[i]);
    PressKey();
    ASSERT_EQ(manager->JoinedPlayers->Count(), 4);
    EXPECT_EQ(Joined(3)->GetBoundActions(), manager->KeyboardJoinActions.Get());
    pravix::Ref<ActionColorPlayer> second = Joined(1);
    pravix::Ref<ColorSpinActions> secondsSet = second->GetBoundActions();
    second->GetTransform()->SetPosition(Vector3(4, 5, -10));
    const int32_t tickers = HelmInputManager::FrameUpdated.Count();

    HelmInputManager::DetachDevice(pads[1]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 3);
    EXPECT_EQ(Labels(), LabelsOf(3)) << "the hint is back";
    EXPECT_TRUE(Object::IsAlive(second)) << "it goes at the frame's end";
    EXPECT_EQ(HelmInputManager::FrameUpdated.Count(), tickers - 1) << "its own set no longer ticks";
    world.Step();
    EXPECT_FALSE(Object::IsAlive(second));
    EXPECT_EQ(HelmInputManager::FrameUpdated.Count(), tickers - 1);

    // The detached pad comes back: its old set stays still while the keyboard player still takes its keys.
    HelmInputManager::AttachDevice(pads[1]);
    HelmInputManager::SetCurrentDevice(pads[1]);
    pads[1]->held = {15};
    GameTestWorld::HoldKey(kAKey, true);
    world.Step(2);
    EXPECT_FALSE(HelmAxis::ToBool(secondsSet->MakeGreen));
    EXPECT_EQ(JoinText(ColourOf(Joined(2))), JoinText(Color::Green())) << "the keyboard player";
    ASSERT_EQ(manager->JoinedPlayers->Count(), 4) << "the pad joined again";
    EXPECT_EQ(JoinText(PlaceOf(3)), JoinText(Vector3(4, 5, -10)));
    EXPECT_EQ(DeviceOf(3), pads[1].Get());
    GameTestWorld::HoldKey(kAKey, false);
}

TEST_F(ActionJoinTest, AJoinedControllerOrKeyboardPressingAgainSpawnsNobody)
{
    Press(pads[0]);
    PressKey();
    ASSERT_EQ(manager->JoinedPlayers->Count(), 2);
    Press(pads[0], {16});
    PressKey(115);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2);
    EXPECT_FALSE(manager->IsDeviceFree(pads[0]));
    EXPECT_FALSE(manager->IsKeyboardFree());
}

TEST_F(ActionJoinTest, AKeyAndAControllerInOneFrameJoinTwoControllerFirst)
{
    HelmInputManager::SetCurrentDevice(pads[2]);
    pads[2]->held = {17};
    GameTestWorld::HoldKey(kAKey, true);
    ASSERT_TRUE(world.StepUntil([&] { return manager->JoinedPlayers->Count() > 0; }, 3));
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2) << "in the same frame";
    world.Step();
    GameTestWorld::HoldKey(kAKey, false);
    ASSERT_EQ(manager->JoinedPlayers->Count(), 2);
    EXPECT_EQ(DeviceOf(0), pads[2].Get());
    EXPECT_EQ(Joined(1)->GetBoundActions(), manager->KeyboardJoinActions.Get());
}

TEST_F(ActionJoinTest, HeldColourActionsShowTheFirstColourInOrderAndAnUnboundPlayerIsTranslucent)
{
    ExpectHeldColoursInOrderAndATranslucentTemplate();
}

TEST_F(ActionJoinTest, APlayerTurnsWithEitherStickOfItsSet)
{
    Press(pads[0]);
    ActionColorPlayer* player = Joined(0);
    // A frame is a fiftieth of a second: a full stick turns 10 degrees.
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {4}).y, -10.0f, 0.01f) << "the left stick right";
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {13}).y, 10.0f, 0.01f) << "the pad left";
    EXPECT_NEAR(TurnInOneFrame(player, pads[0], {1}).x, 10.0f, 0.01f) << "the left stick up";
}

TEST_F(ActionJoinTest, APlayerDestroyedElsewhereKeepsItsPlaceWhileItsInputIsFree)
{
    Press(pads[0]);
    PressKey();
    const int32_t tickers = HelmInputManager::FrameUpdated.Count();
    Object::Destroy(Joined(0)->GetGameObject());
    Object::Destroy(Joined(1)->GetGameObject());
    world.Step();
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2);
    EXPECT_TRUE(manager->IsDeviceFree(pads[0]));
    EXPECT_TRUE(manager->IsKeyboardFree());
    EXPECT_EQ(HelmInputManager::FrameUpdated.Count(), tickers - 1) << "the pad's own set went with it";

    Press(pads[0]);
    PressKey();
    ASSERT_EQ(manager->JoinedPlayers->Count(), 4);
    GameTestWorld::HoldKey(kAKey, true);
    world.Step(2);
    GameTestWorld::HoldKey(kAKey, false);
    EXPECT_EQ(JoinText(ColourOf(Joined(3))), JoinText(Color::Green())) << "the shared keyboard set still ticks";
}

TEST_F(ActionJoinTest, JoinAndLeaveCyclesLeaveNoSetTickingAndTheManagerTakesItsOwnAway)
{
    const int32_t withManager = HelmInputManager::FrameUpdated.Count();
    EXPECT_EQ(withManager, tickersBefore + 2) << "the two join sets";
    for (int32_t cycle = 0; cycle < 10; cycle++)
    {
        Press(pads[0]);
        ASSERT_EQ(manager->JoinedPlayers->Count(), 1);
        HelmInputManager::DetachDevice(pads[0]);
        world.Step();
        HelmInputManager::AttachDevice(pads[0]);
    }
    EXPECT_EQ(manager->JoinedPlayers->Count(), 0);
    EXPECT_EQ(HelmInputManager::FrameUpdated.Count(), withManager);

    Object::Destroy(manager->GetGameObject());
    world.Step();
    EXPECT_EQ(HelmInputManager::FrameUpdated.Count(), tickersBefore);
    EXPECT_EQ(HelmInputManager::DeviceDetached.Count(), detachHandlersBefore);
}
} // namespace
} // namespace Game
