#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/battle/EffectStrengthTween.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class StrengthTween : public ::testing::Test
{
protected:
    ~StrengthTween() override { TvFilterArcade::filtersOff = false; }

    EffectStrengthTween* Fade(GameObject* eye)
    {
        auto* tween = eye->AddComponent<EffectStrengthTween>();
        tween->from = 1;
        tween->to = 0;
        tween->time = 2;
        tween->delay = 0.5f;
        tween->easeType = tweensupport::kLinearEaseCode;
        return tween;
    }

    // A headless camera has no image effects: each filter switches itself off at its Start, and is turned
    // back on here so that the fade's own switching off shows.
    void StartFilter(TvFilterArcade* filter)
    {
        world.Step();
        filter->SetEnabled(true);
    }

    GameObject* Eye()
    {
        GameObject* eye = pravix::NewObject<GameObject>(Str("Eye"));
        eye->AddComponent<TessalyEngine::Camera>();
        return eye;
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(StrengthTween, HoldsThroughTheDelayFadesAlongTheEasingThenSwitchesTheFilterOff)
{
    GameObject* eye = Eye();
    TvFilterArcade* filter = eye->AddComponent<TvFilterArcade>();
    filter->fade = 0.2f;
    Fade(eye);
    StartFilter(filter);
    world.Step(GameTestWorld::kFramesPerSecond * 4 / 10 - 1);
    EXPECT_FLOAT_EQ(1.0f, filter->fade) << "set to the start, held through the delay";
    world.Step(GameTestWorld::kFramesPerSecond * 11 / 10);
    // 1.5 s in: halfway along the linear two seconds, give or take the frame the tween starts on.
    EXPECT_NEAR(0.5f, filter->fade, 0.03f);
    EXPECT_TRUE(filter->GetEnabled());
    world.Step(GameTestWorld::kFramesPerSecond * 12 / 10);
    EXPECT_FLOAT_EQ(0.0f, filter->fade);
    EXPECT_FALSE(filter->GetEnabled());
    EXPECT_TRUE(eye->GetActiveSelf()) << "the filter goes off, not its object";
}

TEST_F(StrengthTween, WithTheFiltersSwitchedOffOrNoFilterItTouchesNothing)
{
    TvFilterArcade::filtersOff = true;
    GameObject* eye = Eye();
    TvFilterArcade* filter = eye->AddComponent<TvFilterArcade>();
    filter->fade = 0.3f;
    Fade(eye);
    StartFilter(filter);
    // Turned back on, the switch finds no fade begun.
    TvFilterArcade::filtersOff = false;
    GameObject* bare = Eye();
    Fade(bare);
    world.Step(GameTestWorld::kFramesPerSecond * 3);
    EXPECT_FLOAT_EQ(0.3f, filter->fade);
    EXPECT_TRUE(filter->GetEnabled());
    EXPECT_EQ(nullptr, eye->GetComponent<TweenEngine>());
    EXPECT_EQ(nullptr, bare->GetComponent<TweenEngine>());
}
} // namespace
} // namespace Game
