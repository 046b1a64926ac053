#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace
{
// The sample's script on a road of its own: the traveller at speed 2 loads the inn, whose guest walks back
// at speed 1, and instantiates the crate prefab.
TEST(TravellerTest, WakesStartsLoadsTheInnAndReportsEachSecondOfGameTime)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    LogCapture log;
    world.LoadScene("Road");
    EXPECT_EQ(log.Count("Traveller: Awake"), 1);
    EXPECT_EQ(log.Count("Traveller: Start"), 1);
    EXPECT_TRUE(log.Contains("Traveller: instantiated Crate(Clone)"));
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("Guest") != nullptr; }, 3)) << "the inn loads additively";
    ASSERT_NE(world.Find("Crate(Clone)"), nullptr);

    ASSERT_TRUE(world.StepUntil([&] { return log.Contains("Traveller: 2 s"); }, 2 * GameTestWorld::kFramesPerSecond));
    EXPECT_TRUE(log.Contains("Traveller: 1 s, x = 2.00"));
    EXPECT_TRUE(log.Contains("Guest: 1 s, x = 8.98")) << "the guest's first frame moved it too";
    EXPECT_NEAR(world.Find("Traveller")->GetTransform()->GetPosition().x, 4.0f, 0.05f);
}

TEST(TravellerTest, AFreshWorldStartsFromTheBundleAgain)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    EXPECT_EQ(world.Find("Crate(Clone)"), nullptr) << "the last world's objects went with it";
    EXPECT_EQ(world.Find("Guest"), nullptr);
    EXPECT_EQ(world.Find("Traveller"), nullptr) << "only the empty start scene is loaded";
    EXPECT_EQ(world.FramesRun(), 0);
}
} // namespace
