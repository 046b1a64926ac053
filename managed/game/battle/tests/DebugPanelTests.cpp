#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/game/battle/DebugPanel.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"

namespace Game
{
// A scene controller that notes the test messages the panel sends it.
class DebugTargetProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DebugTargetProbe, TessalyEngine::PravixBehaviour)
public:
    DebugTargetProbe() = default;

    PRAVIX_MESSAGE(void, TestWinBattle) { Received().push_back("win"); }
    PRAVIX_MESSAGE(void, TestLoseBattle) { Received().push_back("lose"); }
    PRAVIX_MESSAGE(void, TestEndRound) { Received().push_back("end round"); }
    PRAVIX_MESSAGE(void, TestUnlockStages) { Received().push_back("unlock"); }
    PRAVIX_MESSAGE(void, TestSetEpisode, int32_t episode)
    {
        Received().push_back("episode " + std::to_string(episode));
    }

    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};
} // namespace Game

GAME_CLASS(DebugTargetProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Rect;

struct DrawnButton
{
    Rect rect;
    std::string text;
};

std::vector<DrawnButton>& DrawnButtons()
{
    static std::vector<DrawnButton> buttons;
    return buttons;
}

// The label of the button clicked the next time it is drawn; it is clicked once.
std::string& ClickedLabel()
{
    static std::string label;
    return label;
}

bool RecordButton(Rect* position, TessalyEngine::GUIContent* content, intptr_t)
{
    DrawnButtons().push_back({*position, content->GetText()->ToUTF8()});
    if (DrawnButtons().back().text != ClickedLabel())
        return false;
    ClickedLabel().clear();
    return true;
}

bool Contains(const std::vector<int32_t>& codes, int32_t code)
{
    for (int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

// A panel in a scene with a probe for its target, on a pad of the current device; nothing is pressed.
class DebugPanels : public ::testing::Test
{
protected:
    DebugPanels()
    {
        RecordGUILabels();
        pravix::RegisterInternalCall(
            "TessalyEngine.GUI::INTERNAL_CALL_DoButton(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",
            reinterpret_cast<const void*>(&RecordButton));
        DrawnButtons().clear();
        ClickedLabel().clear();
        DebugTargetProbe::Received().clear();
        previousWidth = TessalyEngine::Screen::GetWidth();
        previousHeight = TessalyEngine::Screen::GetHeight();
        device = pravix::NewObject<HelmDevice>(Str("Pad"));
        for (int32_t code : {11, 12, 13, 14, DebugPanel::kArmControlA, DebugPanel::kArmControlB})
            device->AddControl(code, Str("button"));
        HelmInputManager::SetCurrentDevice(device);
        panel = pravix::NewObject<TessalyEngine::GameObject>(Str("Debug"))->AddComponent<DebugPanel>();
        world.Step();
        probe = pravix::NewObject<TessalyEngine::GameObject>(Str("Controller"))->AddComponent<DebugTargetProbe>();
        panel->modeZeroTarget = probe;
        panel->modeOneTarget = probe;
    }
    ~DebugPanels() override
    {
        HelmInputManager::SetCurrentDevice(nullptr);
        GameTestWorld::SetScreenSize(previousWidth, previousHeight);
    }

    // Presses the controls this tick and steps a frame; the rest are released.
    void Press(const std::vector<int32_t>& codes)
    {
        tick++;
        for (int32_t code : {11, 12, 13, 14, DebugPanel::kArmControlA, DebugPanel::kArmControlB})
        {
            HelmDeviceControl* control = device->ControlByType(code);
            control->FeedState(Contains(codes, code), tick, 0);
            control->Commit();
        }
        world.Step();
    }

    GameTestWorld world;
    uint64_t tick = 100;
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
    pravix::Ref<HelmDevice> device;
    DebugPanel* panel = nullptr;
    DebugTargetProbe* probe = nullptr;
};

TEST_F(DebugPanels, ButtonsAreAQuarterOfTheScreenWideTenApartAndOnlyDrawnWhileShown)
{
    GameTestWorld::SetScreenSize(1000, 600);
    DebugPanel::mode = 1;
    panel->OnGUI();
    EXPECT_TRUE(DrawnButtons().empty()) << "hidden";

    panel->shown = true;
    panel->OnGUI();
    std::vector<float> xs;
    for (const DrawnButton& button : DrawnButtons())
    {
        xs.push_back(button.rect.x);
        EXPECT_EQ(button.rect.y, 10.0f);
        EXPECT_EQ(button.rect.width, 250.0f);
        EXPECT_EQ(button.rect.height, 60.0f);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 260, 520, 780}));

    DrawnButtons().clear();
    DebugPanel::mode = 0;
    panel->OnGUI();
    EXPECT_EQ(DrawnButtons().size(), 3u) << "three buttons in mode 0";
}

TEST(DebugPanelWidth, TheQuarterWidthRoundsHalvesToEven)
{
    struct Case
    {
        int32_t screenWidth;
        float width;
    } cases[] = {{1000, 250}, {1002, 250}, {1006, 252}, {1001, 250}, {1003, 251}};
    for (const Case& c : cases)
    {
        const Rect third = DebugPanel::ButtonRect(2, c.screenWidth);
        EXPECT_EQ(third.width, c.width) << c.screenWidth;
        EXPECT_EQ(third.x, 2 * (c.width + 10)) << c.screenWidth;
    }
}

TEST_F(DebugPanels, EachButtonActsOnceWhenClicked)
{
    panel->shown = true;
    PlayerProfile* profile = PlayerProfile::Instance();
    const int32_t coins = profile->GetMaskedValue();
    const int32_t counter = profile->GetCounter();
    struct Case
    {
        int32_t mode;
        const char* label;
        int32_t coinsGain;
        int32_t counterGain;
        std::vector<std::string> received;
    } cases[] = {{1, "Coins +2000", 2000, 0, {}},
                 {1, "Counter +500", 2000, 500, {}},
                 {1, "Unlock stages", 2000, 500, {"unlock"}},
                 {1, "Episode 1", 2000, 500, {"unlock", "episode 1"}},
                 {0, "Win", 2000, 500, {"unlock", "episode 1", "win"}},
                 {0, "Lose", 2000, 500, {"unlock", "episode 1", "win", "lose"}},
                 {0, "End round", 2000, 500, {"unlock", "episode 1", "win", "lose", "end round"}}};
    for (const Case& c : cases)
    {
        DebugPanel::mode = c.mode;
        ClickedLabel() = c.label;
        panel->OnGUI();
        EXPECT_TRUE(ClickedLabel().empty()) << c.label << " was drawn";
        EXPECT_EQ(profile->GetMaskedValue() - coins, c.coinsGain) << c.label;
        EXPECT_EQ(profile->GetCounter() - counter, c.counterGain) << c.label;
        EXPECT_EQ(DebugTargetProbe::Received(), c.received) << c.label;
    }
}

// Both arming controls held: the first of 11, 14, 12, 13 pressed this tick acts, shown or not.
TEST_F(DebugPanels, WithBothArmingControlsHeldTheFirstActionControlInOrderActs)
{
    constexpr int32_t A = DebugPanel::kArmControlA;
    constexpr int32_t B = DebugPanel::kArmControlB;
    struct Case
    {
        int32_t mode;
        std::vector<int32_t> pressed;
        int32_t coinsGain;
        int32_t counterGain;
        std::vector<std::string> received;
        const char* logged;
    } cases[] = {
        {1, {A, B, 11, 14}, 0, 0, {"unlock"}, nullptr},
        {1, {A, B, 14, 12}, 2000, 0, {}, "DebugPanel: coins"},
        {1, {A, B, 12, 13}, 0, 0, {"episode 1"}, "DebugPanel: second message"},
        {1, {A, B, 13}, 0, 500, {}, "DebugPanel: counter"},
        {1, {A, 11, 14, 12, 13}, 0, 0, {}, nullptr},
        {1, {B, 11, 14, 12, 13}, 0, 0, {}, nullptr},
        {0, {A, B, 11, 12}, 0, 0, {"win"}, nullptr},
        {0, {A, B, 14, 13}, 0, 0, {}, "DebugPanel: coins"},
        {0, {A, B, 12, 13}, 0, 0, {"lose"}, "DebugPanel: second message"},
        {0, {A, B, 13}, 0, 0, {}, "DebugPanel: counter"},
    };
    PlayerProfile* profile = PlayerProfile::Instance();
    for (const Case& c : cases)
    {
        const std::string name = "mode " + std::to_string(c.mode) + ", case " + std::to_string(&c - cases);
        DebugPanel::mode = c.mode;
        DebugTargetProbe::Received().clear();
        Press({});
        const int32_t coins = profile->GetMaskedValue();
        const int32_t counter = profile->GetCounter();
        LogCapture log;
        Press(c.pressed);
        EXPECT_EQ(profile->GetMaskedValue() - coins, c.coinsGain) << name;
        EXPECT_EQ(profile->GetCounter() - counter, c.counterGain) << name;
        EXPECT_EQ(DebugTargetProbe::Received(), c.received) << name;
        EXPECT_EQ(log.Count("DebugPanel: "), c.logged ? 1 : 0) << name;
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << name;
        }
        // Still held on the next tick: nothing more.
        Press(c.pressed);
        EXPECT_EQ(DebugTargetProbe::Received(), c.received) << name << " held";
    }
}
// The battle hub is the mode-0 target; without one the flow controller is the mode-1 target.
TEST(DebugPanelStart, TheBattleHubComesBeforeTheFlowController)
{
    GameTestWorld world;
    // Disabled before its start: only its presence matters here.
    auto* flow = pravix::NewObject<TessalyEngine::GameObject>(Str("Flow"))->AddComponent<FlowController>();
    flow->SetEnabled(false);
    DebugPanel::mode = 0;
    auto* panel = pravix::NewObject<TessalyEngine::GameObject>(Str("Debug"))->AddComponent<DebugPanel>();
    world.Step();
    EXPECT_EQ(DebugPanel::mode, 1);
    EXPECT_EQ(panel->modeOneTarget, flow);
    EXPECT_EQ(panel->modeZeroTarget, nullptr);

    GameStateHub* hub = GameStateHub::Instance();
    auto* second = pravix::NewObject<TessalyEngine::GameObject>(Str("Debug"))->AddComponent<DebugPanel>();
    world.Step();
    EXPECT_EQ(DebugPanel::mode, 0);
    EXPECT_EQ(second->modeZeroTarget, hub);
    EXPECT_EQ(second->modeOneTarget, nullptr);
}
} // namespace
} // namespace Game
