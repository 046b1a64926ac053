#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/SpriteBlinker.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// Each frame the blinker set, with the frame it was seen on: the test clears the name after reading it,
// so a frame shown twice in a row still counts.
struct Blinks
{
    std::vector<std::string> names;
    std::vector<int32_t> frames;
};

Blinks Watch(GameTestWorld& world, KiteSprite* sprite, int32_t frames)
{
    Blinks seen;
    for (int32_t i = 0; i < frames; i++)
    {
        if (sprite->spriteName.Get() != nullptr)
        {
            seen.names.push_back(sprite->spriteName->ToUTF8());
            seen.frames.push_back(world.FramesRun());
            sprite->spriteName = nullptr;
        }
        world.Step();
    }
    return seen;
}

SpriteBlinker* MakeBlinker(int32_t frameCount, int32_t minWait, int32_t maxWait)
{
    auto* eye = pravix::NewObject<GameObject>(pravix::Str("Eye"));
    eye->SetActive(false);
    eye->AddComponent<KiteSprite>();
    SpriteBlinker* blinker = eye->AddComponent<SpriteBlinker>();
    blinker->namePrefix = pravix::Str("eye");
    blinker->frameCount = frameCount;
    blinker->minWait = minWait;
    blinker->maxWait = maxWait;
    eye->SetActive(true);
    return blinker;
}

TEST(SpriteBlinker, FramesStayBelowTheCountAndWaitsBelowTheLongest)
{
    GameTestWorld world;
    SpriteBlinker* blinker = MakeBlinker(4, 2, 5);
    const Blinks seen = Watch(world, blinker->sprite, 60 * GameTestWorld::kFramesPerSecond);
    ASSERT_GE(seen.names.size(), 12u);
    std::set<std::string> names(seen.names.begin(), seen.names.end());
    EXPECT_EQ(names, (std::set<std::string>{"eye_0", "eye_1", "eye_2", "eye_3"}));
    std::set<int32_t> waits;
    for (size_t i = 1; i < seen.frames.size(); i++)
        waits.insert((seen.frames[i] - seen.frames[i - 1] + 1) / GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(waits, (std::set<int32_t>{2, 3, 4}));
}

TEST(SpriteBlinker, NoFramesShowFrameZeroAndDisablingEndsTheLoop)
{
    GameTestWorld world;
    SpriteBlinker* blinker = MakeBlinker(0, 1, 1);
    Blinks seen = Watch(world, blinker->sprite, 3 * GameTestWorld::kFramesPerSecond + 5);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"eye_0", "eye_0", "eye_0", "eye_0"}));
    blinker->SetEnabled(false);
    seen = Watch(world, blinker->sprite, 3 * GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(seen.names.empty());
}
} // namespace
} // namespace Game
