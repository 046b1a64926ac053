#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Time.h"
#include "managed/ui/controls/Button.h"
#include "managed/ui/controls/Toggle.h"
#include "managed/ui/modules/StandaloneInputModule.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

constexpr Color kDisabled(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);

class UiButtonTest : public UiControlTest
{
protected:
    ~UiButtonTest() override { Time::SetTimeScale(1.0f); }

    Button* Counted(Button* button)
    {
        int* clicks = &this->clicks;
        button->GetOnClick()->AddListener(EventAction<>::Create([clicks] { (*clicks)++; }));
        return button;
    }
    int clicks = 0;
};

TEST_F(UiButtonTest, ALeftClickThroughTheEventSystemRaisesOnceAndOtherButtonsNothing)
{
    StepClock(1.0);
    MakeCamera("camera", 0.0f)->GetGameObject()->AddComponent<PhysicsRaycaster>();
    auto* module = system->GetGameObject()->AddComponent<StandaloneInputModule>();
    Button* button =
        Counted(MakeBox("button", Vector3(0.0f, 0.0f, 0.0f), Vector3(5.0f, 5.0f, 1.0f))->AddComponent<Button>());
    for (int mouseButton : {1, 2, 0})
    {
        for (bool held : {true, false})
        {
            MoveMouse(100.0f, 50.0f);
            SetMouseButton(mouseButton, held);
            module->ProcessMouseEvent();
            EndInputFrame();
        }
        EXPECT_EQ(clicks, mouseButton == 0 ? 1 : 0) << "mouse button " << mouseButton;
    }
    EXPECT_EQ(system->GetCurrentSelected(), button->GetGameObject()) << "the press selected it";
}

TEST_F(UiButtonTest, ANonInteractableButtonOrOneInANonInteractableGroupRaisesNothing)
{
    Button* idle = Counted(Control<Button>("idle"));
    idle->SetInteractable(false);
    GameObject* panel = Make("panel", canvas);
    panel->AddComponent<RectTransform>();
    Button* grouped = Counted(Control<Button>("grouped", 0.0f, 0.0f, Vector2(10.0f, 10.0f), panel));
    SetGroupInteractable(Group(panel), false);
    grouped->OnCanvasGroupChanged();
    for (Button* button : {idle, grouped})
    {
        button->HandlePointerClick(Pointer());
        button->HandleSubmit(system->GetDefaultEventRecord());
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, SubmitShowsThePressedColourAndFadesBackOnUnscaledTime)
{
    Button* button = Counted(Control<Button>("button"));
    SelectableColors colors = button->GetColors();
    colors.SetFadeDuration(0.1f);
    button->SetColors(colors);
    Time::SetTimeScale(0.0f);
    button->HandleSubmit(system->GetDefaultEventRecord());
    EXPECT_EQ(clicks, 1);
    NextFrame(0.05);
    EXPECT_LT(Shown(button).r, 0.95f) << "fading towards the pressed colour";
    for (int i = 0; i < 6; i++)
        NextFrame(0.05);
    ExpectColor(Shown(button), Color::White());
}

TEST_F(UiButtonTest, AListenerThatTurnsTheButtonOffStopsThePressedLookAndTheFadeBack)
{
    Button* button = Control<Button>("button");
    button->GetOnClick()->AddListener(EventAction<>::Create([button] { button->SetInteractable(false); }));
    button->HandleSubmit(system->GetDefaultEventRecord());
    for (int i = 0; i < 6; i++)
        NextFrame(0.05);
    ExpectColor(Shown(button), kDisabled);
}

class UiToggleTest : public UiControlTest
{
protected:
    Toggle* Noted(const char* name, ToggleGroup* group)
    {
        auto* toggle = Control<Toggle>(name);
        Strings* heard = &this->heard;
        toggle->GetOnValueChanged()->AddListener(EventAction<bool>::Create(
            [heard, name](bool on) { heard->push_back(std::string(name) + (on ? ".on" : ".off")); }));
        toggle->SetGroup(group);
        return toggle;
    }
    Strings heard;
};

TEST_F(UiToggleTest, TurningOneOnInAGroupTurnsTheOthersOffFirst)
{
    auto* group = MakeWith<ToggleGroup>("group");
    group->SetAllowSwitchOff(true);
    Toggle* a = Noted("a", group);
    Toggle* b = Noted("b", group);
    Toggle* c = Noted("c", group);
    a->SetIsOn(true);
    heard.clear();
    c->SetIsOn(true);
    EXPECT_EQ(heard, (Strings{"a.off", "c.on"}));
    EXPECT_FALSE(a->GetIsOn());
    EXPECT_FALSE(b->GetIsOn());
    c->SetIsOn(true);
    EXPECT_EQ(heard.size(), 2u) << "an equal value raises nothing";
}

TEST_F(UiToggleTest, ClickingTheOnlyToggleOnKeepsItOnUnlessSwitchingOffIsAllowed)
{
    for (bool allowed : {false, true})
    {
        auto* group = MakeWith<ToggleGroup>("group");
        group->SetAllowSwitchOff(allowed);
        Toggle* only = Noted("only", group);
        only->SetIsOn(true);
        heard.clear();
        only->HandlePointerClick(Pointer());
        EXPECT_EQ(only->GetIsOn(), !allowed);
        EXPECT_EQ(heard, (Strings{allowed ? "only.off" : "only.on"}));
        only->HandlePointerClick(Pointer(PointerButton::Right));
        EXPECT_EQ(heard.size(), 1u) << "the right button does nothing";
        only->GetGameObject()->SetActive(false);
    }
}

TEST_F(UiToggleTest, AllTogglesGoOffWhateverTheSettingWhichStays)
{
    auto* group = MakeWith<ToggleGroup>("group");
    Toggle* a = Noted("a", group);
    a->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(a->GetIsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->GetAllowSwitchOff());
}

TEST_F(UiToggleTest, ADisabledToggleSetOnJoinsItsGroupOnEnableAndTurnsTheOthersOff)
{
    auto* group = MakeWith<ToggleGroup>("group");
    Toggle* a = Noted("a", group);
    Toggle* b = Noted("b", group);
    a->SetIsOn(true);
    b->SetEnabled(false);
    b->SetIsOn(true);
    EXPECT_TRUE(a->GetIsOn()) << "a disabled toggle leaves its group alone";
    b->SetEnabled(true);
    EXPECT_FALSE(a->GetIsOn());
    EXPECT_EQ(group->ActiveToggles()->Count(), 1);
}

TEST_F(UiToggleTest, AToggleNotInTheGroupIsRefused)
{
    auto* group = MakeWith<ToggleGroup>("group");
    Toggle* stranger = Control<Toggle>("stranger");
    EXPECT_THROW(group->NotifyToggleOn(stranger), pravix::ArgumentException*);
}

TEST_F(UiToggleTest, TheCheckShowsAtOnceWithoutAnEffectAndFadesOverATenthWithFade)
{
    for (ToggleGraphicEffect effect : {ToggleGraphicEffect::None, ToggleGraphicEffect::Fade})
    {
        Toggle* toggle = Control<Toggle>("toggle");
        GameObject* check = Make("check", toggle->GetGameObject());
        check->AddComponent<RectTransform>();
        CanvasRenderer* renderer = check->AddComponent<CanvasRenderer>();
        toggle->SetCheckGraphic(check->AddComponent<GraphicProbe>());
        toggle->SetGraphicEffect(effect);
        toggle->SetGroup(nullptr);
        NextFrame(0.0);
        ASSERT_FLOAT_EQ(renderer->GetColor().a, 0.0f);
        toggle->SetIsOn(true);
        if (effect == ToggleGraphicEffect::None)
            EXPECT_FLOAT_EQ(renderer->GetColor().a, 1.0f);
        else
        {
            NextFrame(0.05);
            EXPECT_NEAR(renderer->GetColor().a, 0.5f, 1e-3f);
            NextFrame(0.05);
            NextFrame(0.05);
            EXPECT_FLOAT_EQ(renderer->GetColor().a, 1.0f);
        }
        toggle->GetGameObject()->SetActive(false);
    }
}
} // namespace
} // namespace TessalyEngine::UI::testing
