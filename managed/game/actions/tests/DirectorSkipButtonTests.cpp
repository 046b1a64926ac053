#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/DirectorSkipButton.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"

namespace Game
{
namespace
{
// The hint was shown already, so a skip only completes the text; a scene script runs and speaks a line in its
// window. The button draws a plate under it.
class SkipButton : public ::testing::Test
{
protected:
    SkipButton()
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Skip"));
        collider = holder->AddComponent<TessalyEngine::BoxCollider>();
        button = holder->AddComponent<DirectorSkipButton>();
        plate = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Plate"));
        plate->GetTransform()->SetParent(holder->GetTransform());
        director = ReactionDirector::Instance();
        director->skipHintShown = true;
        director->scriptRunning = true;
        window = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Window"));
        director->windowView = window->AddComponent<SpeechWindowView>();
    }
    ~SkipButton() override { TessalyEngine::Time::SetTimeScale(1); }

    GameTestWorld world;
    TessalyEngine::Collider* collider = nullptr;
    DirectorSkipButton* button = nullptr;
    TessalyEngine::GameObject* plate = nullptr;
    TessalyEngine::GameObject* window = nullptr;
    ReactionDirector* director = nullptr;
};

TEST_F(SkipButton, TheFirstPressCompletesTheTextTheNextAdvancesAndADisabledColliderIgnoresBoth)
{
    collider->SetEnabled(false);
    button->OnClick();
    EXPECT_FALSE(director->textComplete);

    collider->SetEnabled(true);
    button->OnClick();
    EXPECT_TRUE(director->textComplete);
    EXPECT_FALSE(director->advanceRequested);
    button->OnClick();
    EXPECT_TRUE(director->advanceRequested);
}

TEST_F(SkipButton, AFastGamePressesEveryFrameAndANormalOneNever)
{
    world.Step(3);
    EXPECT_FALSE(director->textComplete) << "time scale 1";
    TessalyEngine::Time::SetTimeScale(2);
    for (int frame = 0; frame < 3; frame++)
    {
        director->textComplete = false;
        world.Step();
        EXPECT_TRUE(director->textComplete) << "frame " << frame;
    }
}
// The pad's first face button went down this tick (no input manager runs, so it stays so).
TEST_F(SkipButton, TheControllerPressesOnlyWhileTheFeedHoldsThePointerFocus)
{
    auto* pad = pravix::NewObject<HelmDevice>(pravix::Str("pad"));
    pad->AddControl(static_cast<int32_t>(HelmControlType::FaceButton1), pravix::Str("FaceButton1"))
        ->FeedStateAndCommit(true, 1, 0.02f);
    HelmInputManager::SetCurrentDevice(pad);
    auto* screen = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Screen"));
    PointerPicker::PushFocus(screen);
    world.Step();
    EXPECT_FALSE(director->textComplete) << "another screen holds the focus";

    PointerPicker::RemoveFocus(screen);
    world.Step();
    EXPECT_TRUE(director->textComplete) << "no feed and no focus count as the same";
    HelmInputManager::SetCurrentDevice(nullptr);
}

// Between lines, and once the script has ended, there is nothing to skip: the button is not drawn and no press
// counts, a fast game's neither; the next spoken line brings it back.
TEST_F(SkipButton, ItShowsAndTakesPressesOnlyWhileALineIsSpoken)
{
    TessalyEngine::Time::SetTimeScale(2);
    struct Case
    {
        const char* what;
        bool windowUp;
        bool scriptRunning;
        bool shown;
    };
    for (const Case& c : {Case{"a line spoken", true, true, true}, Case{"between two lines", false, true, false},
                          Case{"the script over", true, false, false}, Case{"the next line", true, true, true}})
    {
        window->SetActive(c.windowUp);
        director->scriptRunning = c.scriptRunning;
        director->textComplete = false;
        world.Step();
        EXPECT_EQ(plate->GetActiveSelf(), c.shown) << c.what;
        EXPECT_EQ(collider->GetEnabled(), c.shown) << c.what;
        EXPECT_EQ(director->textComplete, c.shown) << c.what << ": the fast game's press";
        director->textComplete = false;
        button->OnClick();
        EXPECT_EQ(director->textComplete, c.shown) << c.what << ": a tap";
    }
}
} // namespace
} // namespace Game
