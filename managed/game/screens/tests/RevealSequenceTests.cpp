#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/RevealSequence.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

TEST(RevealSequence, TheFlashShowsForASecondThenTheAnimationRestartsEveryThreeSecondsOfScaledTime)
{
    GameTestWorld world;
    auto* host = pravix::NewObject<GameObject>(Str("Reveal"));
    host->SetActive(false);
    auto* reveal = host->AddComponent<RevealSequence>();
    reveal->AnimatedObject = pravix::NewObject<GameObject>(Str("Animated"));
    reveal->AnimatedObject->SetActive(false);
    KiteSpriteAnimation* animation = reveal->AnimatedObject->AddComponent<KiteSpriteAnimation>();
    // Its own frames stay still, so that only a restart moves the index back.
    animation->SetEnabled(false);
    GameObject* flash = pravix::NewObject<GameObject>(Str("Flash"));
    flash->SetActive(false);
    reveal->FlashObject = flash;
    // Half speed: every time below is in scaled seconds.
    TessalyEngine::Time::SetTimeScale(0.5f);
    host->SetActive(true);
    world.Step();
    EXPECT_TRUE(reveal->AnimatedObject->GetActiveSelf());

    const double frame = GameTestWorld::kFrameSeconds * 0.5;
    std::vector<double> restarts;
    double flashShown = -1.0;
    double flashGone = -1.0;
    animation->frameIndex = 1;
    for (int32_t f = 1; f * frame <= 9.5; f++)
    {
        world.Step();
        const double now = f * frame;
        if (flashShown < 0.0 && TessalyEngine::Object::IsAlive(flash) && flash->GetActiveSelf())
            flashShown = now;
        if (flashGone < 0.0 && flashShown >= 0.0 && !TessalyEngine::Object::IsAlive(flash))
            flashGone = now;
        if (animation->frameIndex == 0)
        {
            restarts.push_back(now);
            animation->frameIndex = 1;
        }
    }
    TessalyEngine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(flashShown, 2.3, 2 * frame);
    EXPECT_NEAR(flashGone, 3.3, 2 * frame);
    ASSERT_EQ(restarts.size(), 3u);
    for (size_t i = 0; i < restarts.size(); i++)
        EXPECT_NEAR(restarts[i], 3.0 * static_cast<double>(i + 1), 2 * frame) << i;
    EXPECT_EQ(animation->GetNamePrefix()->ToUTF8(), "Revealed");
}
} // namespace
} // namespace Game
