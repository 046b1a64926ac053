#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/FrameRateLabel.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
TEST(FrameRateLabelTest, TheRateIsTheFlooredInverseOfTheFrameTimeAndNoneForAFrameOfNoTime)
{
    struct Case
    {
        float deltaTime;
        const char* text;
        int32_t value;
    };
    for (const Case& c :
         {Case{0.025f, "FPS 40", 40}, Case{1.0f / 30.0f, "FPS 29", 29}, Case{0.02f, "FPS 50", 50}, Case{0.0f, "", -1}})
    {
        int32_t value = -1;
        EXPECT_EQ(c.text, FrameRateLabel::RateText(c.deltaTime, value)->ToUTF8()) << c.deltaTime;
        EXPECT_EQ(c.value, value) << c.deltaTime;
    }
}

TEST(FrameRateLabelTest, TheLabelShowsTheRateOnlyWhileTheFlagIsSetRefreshedEveryTenthOfASecond)
{
    GameTestWorld world;
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Rate"));
    UILabel* label = holder->AddComponent<UILabel>();
    label->SetText(pravix::Str("stale"));
    FrameRateLabel* rate = holder->AddComponent<FrameRateLabel>();
    rate->show = true;
    world.Step();
    EXPECT_FALSE(rate->show) << "the start clears the flag";
    EXPECT_EQ("", label->GetText()->ToUTF8());

    rate->show = true;
    world.Step(GameTestWorld::kFramesPerSecond / 10 + 1);
    EXPECT_EQ("FPS 50", label->GetText()->ToUTF8());
    rate->show = false;
    world.Step(GameTestWorld::kFramesPerSecond / 10 + 1);
    EXPECT_EQ("", label->GetText()->ToUTF8());
}
} // namespace
} // namespace Game
