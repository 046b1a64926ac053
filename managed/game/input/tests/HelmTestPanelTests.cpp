#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/ui/HelmTestPanel.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;

using DrawnLabel = RecordedGUILabel;

const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kOrange{1.0f, 0.7f, 0.2f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class HelmTestPanelTest : public HelmInputTest
{
protected:
    HelmTestPanelTest()
    {
        RecordGUILabels();
        HelmInputManager::RunSetup();
        holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Panel"));
        panel = holder->AddComponent<HelmTestPanel>();
        panel->Start();
    }

    ~HelmTestPanelTest() override
    {
        if (TessalyEngine::Object::IsAlive(holder))
            TessalyEngine::Object::DestroyImmediate(holder);
        TessalyEngine::Time::SetTimeScale(1.0f);
    }

    void Draw()
    {
        RecordedGUILabels().clear();
        panel->OnGUI();
    }

    static DrawnLabel At(float x, float y) { return RecordedGUILabelAt(x, y); }

    static bool Same(Color a, Color b) { return Color::Equal(a, b); }

    TessalyEngine::GameObject* holder = nullptr;
    HelmTestPanel* panel = nullptr;
};

TEST_F(HelmTestPanelTest, ColumnsListEachDeviceTheCurrentInYellowWithItsControlsAndSticks)
{
    auto* pad = pravix::NewObject<ScriptedDevice>("Pad", 0);
    auto* raw = pravix::NewObject<ScriptedDevice>("Raw", 1);
    raw->known = false;
    raw->SetMeta(pravix::Str("raw meta"));
    HelmInputManager::AttachDevice(pad);
    HelmInputManager::AttachDevice(raw);
    pad->Hold(15, 1.0f);
    pad->Hold(16, 0.0f);
    raw->Hold(62, 0.0f);
    Tick(1);
    ASSERT_EQ(HelmInputManager::CurrentDevice(), pad);
    Draw();

    const DrawnLabel title = At(10, 10);
    EXPECT_EQ(title.rect.width, 310.0f);
    EXPECT_EQ(title.rect.height, 20.0f);
    EXPECT_TRUE(Same(title.colour, kWhite));
    struct Case
    {
        float x, y;
        std::string text;
        Color colour;
    };
    const Case cases[] = {
        {10, 35, "Pad", kYellow},
        {10, 50, "Order: 0", kYellow},
        {10, 65, "Active tick: 1", kYellow},
        {10, 80, "FaceButton1 (FaceButton1) = 1.00", kGreen},
        {10, 95, "FaceButton2 (FaceButton2)", kYellow},
        {10, 110, "Command (Command)", kYellow},
        {10, 140, "Left stick x", kOrange},
        {10, 245, "Pad y", kOrange},
        {210, 35, "Raw", kWhite},
        {210, 50, "raw meta", kWhite},
        {210, 65, "Order: 1", kWhite},
        {210, 95, "Command", kWhite},
        {210, 110, "Button0", kWhite},
    };
    for (const Case& c : cases)
    {
        const DrawnLabel label = At(c.x, c.y);
        EXPECT_EQ(label.text, c.text) << c.x << ", " << c.y;
        EXPECT_TRUE(Same(label.colour, c.colour)) << c.text;
        EXPECT_EQ(label.rect.width, c.x + 300.0f) << c.text;
        EXPECT_EQ(label.rect.height, c.y + 10.0f) << c.text;
    }
    EXPECT_EQ(At(210, 140).text, "<none>") << "an unknown device has no stick lines";
    EXPECT_EQ(At(10, 260).text, "Pressed button: FaceButton1");
}

TEST_F(HelmTestPanelTest, TheLogRunsUpFromTheBottomNewestLowestAndFirstLineBelowItsSecond)
{
    HelmLog::Info(pravix::Str("first\nsecond"));
    HelmLog::Warning(pravix::Str("newest"));
    Draw();
    std::vector<DrawnLabel> log;
    for (const DrawnLabel& label : RecordedGUILabels())
        if (label.text == "first" || label.text == "second" || label.text == "newest")
            log.push_back(label);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "newest");
    EXPECT_TRUE(Same(log[0].colour, kYellow));
    EXPECT_EQ(log[1].text, "first");
    EXPECT_EQ(log[1].rect.y, log[0].rect.y - 15.0f);
    EXPECT_EQ(log[2].text, "second");
    EXPECT_EQ(log[2].rect.y, log[0].rect.y - 30.0f);
    EXPECT_TRUE(Same(log[2].colour, kGrey));
    EXPECT_EQ(log[0].rect.x, 10.0f);
}

TEST_F(HelmTestPanelTest, TheJoystickPanelListsHeldButtonsAndAxesBeyondAFifth)
{
    world.SetJoystickNames({"Stick"});
    for (int32_t axis : {0, 1, 2})
        world.DefineJoystickAxis(("joystick 1 analog " + std::to_string(axis)).c_str(), 1, axis);
    world.MoveJoystickAxis(1, 0, 0.2f);
    world.MoveJoystickAxis(1, 1, -0.25f);
    world.MoveJoystickAxis(1, 2, -0.2f);
    world.HoldKeyNamed("joystick 1 button 3", true);
    Draw();
    std::vector<std::string> joystick;
    for (const DrawnLabel& label : RecordedGUILabels())
        if (label.text.rfind("Joystick", 0) == 0 || label.text.rfind("Buttons", 0) == 0 ||
            label.text.rfind("Axes", 0) == 0)
            joystick.push_back(label.text);
    EXPECT_EQ(joystick, (std::vector<std::string>{"Joystick 1: Stick", "Buttons: [3]", "Axes: [1: -0.25]"}));
}

TEST_F(HelmTestPanelTest, PauseTogglesTheTimeScaleOnTheKeyAndOnAMenuButton)
{
    world.HoldKey(HelmTestPanel::kPauseKey, true);
    panel->RunPauseCheck();
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 0.0f);
    Draw();
    EXPECT_EQ(At(10, 10).text, "- paused -");
    world.EndFrame();
    panel->RunPauseCheck();
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 0.0f) << "a held key goes down once";
    HelmInputManager::SetMenuPressed(true);
    panel->RunPauseCheck();
    HelmInputManager::SetMenuPressed(false);
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    EXPECT_FALSE(panel->isPaused);
}

TEST_F(HelmTestPanelTest, DevicesAreLoggedByNameUntilThePanelIsDestroyed)
{
    LogCapture log;
    auto* pad = pravix::NewObject<ScriptedDevice>("Pad", 0);
    HelmInputManager::AttachDevice(pad);
    pad->Hold(15, 1.0f);
    Tick(1);
    EXPECT_EQ(log.Count("Helm device attached: Pad"), 1);
    EXPECT_EQ(log.Count("Helm current device: Pad"), 1);

    TessalyEngine::Object::DestroyImmediate(holder);
    HelmInputManager::AttachDevice(pravix::NewObject<ScriptedDevice>("Late", 1));
    HelmLog::Info(pravix::Str("after"));
    EXPECT_EQ(log.Count("Helm device attached: Late"), 0);
    EXPECT_FALSE(HelmInputManager::DeviceAttached.HasCallbacks());
    EXPECT_FALSE(HelmInputManager::FrameUpdated.HasCallbacks());
}
} // namespace
} // namespace Game
