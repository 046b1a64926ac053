#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/StringView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
std::string Utf8(pravix::String* text)
{
    return text == nullptr ? std::string() : std::string(text->View().begin(), text->View().end());
}

// An animation on a sprite of an atlas holding the named sprites, stepped on a fixed clock of 50 frames
// a second.
class KiteSpriteAnimationTest : public UiToolkitTest
{
protected:
    KiteSpriteAnimation* Animation(std::initializer_list<const char*> names)
    {
        StepClock(m_Time);
        auto* atlas = MakeWith<KiteAtlas>("atlas");
        for (const char* name : names)
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = pravix::Str(name);
            atlas->spriteList->Add(data);
        }
        TessalyEngine::GameObject* object = Make("animated");
        sprite = object->AddComponent<KiteSprite>();
        sprite->SetAtlas(atlas);
        return object->AddComponent<KiteSpriteAnimation>();
    }
    static std::vector<std::string> Frames(KiteSpriteAnimation* animation)
    {
        std::vector<std::string> frames;
        for (int32_t i = 0; i < animation->spriteNames->Count(); i++)
            frames.push_back(Utf8((*animation->spriteNames)[i].Get()));
        return frames;
    }
    // One frame of the clock, then the animation's update.
    void Step(KiteSpriteAnimation* animation)
    {
        m_Time += 0.02;
        StepClock(m_Time);
        animation->Update();
    }

    KiteSprite* sprite = nullptr;

private:
    double m_Time = 1.0;
};

TEST_F(KiteSpriteAnimationTest, APrefixTakesItsSpritesInNameOrderAndTheSamePrefixRebuildsNothing)
{
    KiteSpriteAnimation* animation = Animation({"walk2", "walk1", "run1"});
    EXPECT_TRUE(animation->GetLoop()) << "looping after construction";
    animation->SetNamePrefix(pravix::Str("walk"));
    EXPECT_EQ(Frames(animation), (std::vector<std::string>{"walk1", "walk2"}));
    EXPECT_EQ(animation->GetFrameCount(), 2);
    animation->spriteNames->Add(pravix::Str("written"));
    animation->SetNamePrefix(pravix::Str("walk"));
    EXPECT_EQ(animation->GetFrameCount(), 3) << "an equal prefix leaves the list alone";
    animation->RebuildFrames();
    EXPECT_EQ(Frames(animation), (std::vector<std::string>{"walk1", "walk2"}));
}

// The whole atlas, unsorted and with a name twice: ordinal order puts capitals first and "a10" before "a2".
TEST_F(KiteSpriteAnimationTest, AnEmptyPrefixTakesEveryNamedSpriteInOrdinalOrder)
{
    KiteSpriteAnimation* animation = Animation({"b", "a2", "", "B", "a10", "b", "a"});
    animation->RebuildFrames();
    EXPECT_EQ(Frames(animation), (std::vector<std::string>{"B", "a", "a10", "a2", "b", "b"}));
}

TEST_F(KiteSpriteAnimationTest, ANonLoopingAnimationShowsEachFrameOnceAndStopsRunning)
{
    KiteSpriteAnimation* animation = Animation({"fly3", "fly1", "fly2"});
    animation->SetNamePrefix(pravix::Str("fly"));
    animation->SetLoop(false);
    animation->SetFramesPerSecond(10);
    animation->Restart(false);
    std::vector<std::string> shown{Utf8(sprite->GetSpriteName())};
    std::vector<int32_t> indices{animation->frameIndex};
    for (int step = 0; step < 40 && animation->Running(); step++)
    {
        Step(animation);
        if (animation->frameIndex != indices.back())
        {
            indices.push_back(animation->frameIndex);
            shown.push_back(Utf8(sprite->GetSpriteName()));
        }
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(shown, (std::vector<std::string>{"fly1", "fly2", "fly3"}));
    EXPECT_FALSE(animation->Running());
    EXPECT_EQ(animation->frameIndex, 2) << "it stays on its last frame";

    animation->Restart(true);
    EXPECT_TRUE(animation->Running());
    EXPECT_EQ(Utf8(sprite->GetSpriteName()), "fly3") << "the last frame at once";
}

TEST_F(KiteSpriteAnimationTest, WithoutFramesOnlyALoopingAnimationGoesOnRunning)
{
    for (const bool loop : {false, true})
    {
        KiteSpriteAnimation* animation = Animation({"walk1"});
        animation->SetNamePrefix(pravix::Str("swim"));
        animation->SetLoop(loop);
        animation->SetFramesPerSecond(10);
        animation->Restart(false);
        Step(animation);
        EXPECT_EQ(animation->Running(), loop) << "loop " << loop;
        EXPECT_EQ(Utf8(sprite->GetSpriteName()), "") << "nothing shown, loop " << loop;
    }
}

TEST_F(KiteSpriteAnimationTest, ALoopingAnimationWrapsToItsFirstFrame)
{
    KiteSpriteAnimation* animation = Animation({"a1", "a2"});
    animation->SetNamePrefix(pravix::Str("a"));
    animation->SetFramesPerSecond(25);
    animation->Restart(true);
    for (int step = 0; step < 4 && animation->frameIndex != 0; step++)
        Step(animation);
    EXPECT_EQ(animation->frameIndex, 0);
    EXPECT_TRUE(animation->Running());
    EXPECT_EQ(Utf8(sprite->GetSpriteName()), "a1");
}

TEST_F(KiteSpriteAnimationTest, StartKeepsAWrittenListWhenToldTo)
{
    KiteSpriteAnimation* kept = Animation({"x1", "x2"});
    kept->namePrefix = pravix::Str("x");
    kept->keepSpriteList = true;
    kept->spriteNames->Add(pravix::Str("x2"));
    kept->Start();
    EXPECT_EQ(Frames(kept), (std::vector<std::string>{"x2"}));
    kept->keepSpriteList = false;
    kept->Start();
    EXPECT_EQ(Frames(kept), (std::vector<std::string>{"x1", "x2"}));
}

TEST_F(KiteSpriteAnimationTest, AnIndexPastAShrunkListIsBroughtIntoRangeBeforeItIsUsed)
{
    KiteSpriteAnimation* animation = Animation({"long1", "long2", "long3", "short1"});
    animation->SetNamePrefix(pravix::Str("long"));
    animation->SetLoop(false);
    animation->SetFramesPerSecond(50);
    animation->Restart(true);
    animation->SetNamePrefix(pravix::Str("short"));
    ASSERT_EQ(animation->frameIndex, 2);
    Step(animation);
    Step(animation);
    EXPECT_EQ(animation->frameIndex, 0);
    EXPECT_FALSE(animation->Running()) << "the one frame left was its last";
}
} // namespace
} // namespace Game
