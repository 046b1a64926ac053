#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/SpriteAnimationLooper.h"
#include "managed/game/state/SpriteAnimationStarter.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// An inactive object with a sprite, its animation and the player T, activated by the caller.
template <class T> T* MakePlayer(KiteSpriteAnimation*& animation)
{
    auto* holder = pravix::NewObject<GameObject>(pravix::Str("Lamp"));
    holder->SetActive(false);
    holder->AddComponent<KiteSprite>();
    animation = holder->AddComponent<KiteSpriteAnimation>();
    return holder->AddComponent<T>();
}

// The frames on which the looper restarted its animation: the test clears the prefix after seeing it
// set, so each play shows.
std::vector<int32_t> Plays(GameTestWorld& world, KiteSpriteAnimation* animation, int32_t frames)
{
    std::vector<int32_t> plays;
    for (int32_t i = 0; i < frames; i++)
    {
        if (animation->namePrefix.Get() != nullptr && animation->namePrefix->ToUTF8() == "flame")
        {
            plays.push_back(world.FramesRun());
            animation->namePrefix = nullptr;
        }
        world.Step();
    }
    return plays;
}

TEST(SpriteAnimationLooper, ItPlaysOnceThenPausesAtRandomAndStopsWhenDisabled)
{
    GameTestWorld world;
    KiteSpriteAnimation* animation = nullptr;
    SpriteAnimationLooper* looper = MakePlayer<SpriteAnimationLooper>(animation);
    looper->namePrefix = pravix::Str("flame");
    looper->GetGameObject()->SetActive(true);
    EXPECT_FALSE(animation->GetLoop());
    const std::vector<int32_t> plays = Plays(world, animation, 20 * GameTestWorld::kFramesPerSecond);
    ASSERT_GE(plays.size(), 10u);
    for (size_t i = 1; i < plays.size(); i++)
    {
        EXPECT_GE(plays[i] - plays[i - 1], static_cast<int32_t>(0.3f * GameTestWorld::kFramesPerSecond)) << i;
        EXPECT_LE(plays[i] - plays[i - 1], 2 * GameTestWorld::kFramesPerSecond + 1) << i;
    }

    looper->SetEnabled(false);
    EXPECT_TRUE(Plays(world, animation, 3 * GameTestWorld::kFramesPerSecond).empty());
    // Enabled again it starts from the beginning: a play at once.
    looper->SetEnabled(true);
    EXPECT_EQ(Plays(world, animation, 1).size(), 1u);
}

TEST(SpriteAnimationStarter, ItStartsTheAnimationOnceAfterItsDelay)
{
    struct Case
    {
        bool randomDelay;
        int32_t frames;
    };
    for (Case c : {Case{false, 1}, Case{true, 2 * GameTestWorld::kFramesPerSecond}})
    {
        GameTestWorld world;
        KiteSpriteAnimation* animation = nullptr;
        SpriteAnimationStarter* starter = MakePlayer<SpriteAnimationStarter>(animation);
        animation->SetEnabled(false);
        starter->randomDelay = c.randomDelay;
        // Equal ends give that value.
        starter->minDelay = 2;
        starter->maxDelay = 2;
        starter->GetGameObject()->SetActive(true);
        world.Step(c.frames - 1);
        EXPECT_FALSE(animation->GetEnabled()) << c.randomDelay;
        world.Step(2);
        EXPECT_TRUE(animation->GetEnabled()) << c.randomDelay;
        EXPECT_FALSE(animation->GetLoop());
    }
}
} // namespace
} // namespace Game
