#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/AlphaPulse.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
TEST(AlphaPulseTest, TheAlphaSwingsEachWayOverThePeriodUntilThePulseIsDisabled)
{
    GameTestWorld world;
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Glow"));
    holder->SetActive(false);
    KiteSprite* sprite = holder->AddComponent<KiteSprite>();
    AlphaPulse* pulse = holder->AddComponent<AlphaPulse>();
    pulse->alphaA = 1.0f;
    pulse->alphaB = 0.5f;
    pulse->period = 2.0f;
    holder->SetActive(true);

    // Sampled every second for the first five: down over 2 s, up over 2 s, and down again.
    const std::vector<float> expected = {0.75f, 0.5f, 0.75f, 1.0f, 0.75f};
    for (size_t second = 0; second < expected.size(); second++)
    {
        world.Step(GameTestWorld::kFramesPerSecond);
        EXPECT_NEAR(expected[second], sprite->GetAlpha(), 0.03f) << "at " << second + 1 << " s";
    }

    pulse->SetEnabled(false);
    world.Step(4 * GameTestWorld::kFramesPerSecond);
    EXPECT_NEAR(0.5f, sprite->GetAlpha(), 0.01f) << "the swing under way ends and no other starts";
    EXPECT_TRUE(GameTestWorld::WaitingCoroutines().empty());
}
} // namespace
} // namespace Game
