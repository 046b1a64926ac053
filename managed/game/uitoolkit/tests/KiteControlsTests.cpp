#include <gtest/gtest.h>

#include <string>

#include "managed/engine/Time.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/KiteSlider.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

namespace Game
{
namespace
{
class KiteControlsTest : public UiToolkitTest
{
protected:
    ~KiteControlsTest() override
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        UICamera::SetSelectedObject(nullptr);
        UIPopupList::current = nullptr;
    }

    // Adds a callback that counts its runs and notes what `current` was at each.
    template <class Control> void Listen(EventDelegate::EntryList* list, int& runs, Control*& currentSeen)
    {
        EventDelegate::Add(list, EventDelegate::Handler::Create(
                                     [&runs, &currentSeen]
                                     {
                                         ++runs;
                                         currentSeen = Control::current.Get();
                                     }));
    }
};

TEST_F(KiteControlsTest, AProgressBarClampsItsValueAndReportsChangesOnceStarted)
{
    auto* bar = MakeWith<KiteProgressBar>("bar");
    int runs = 0;
    KiteProgressBar* seen = nullptr;
    Listen(bar->onChange.Get(), runs, seen);

    bar->SetValue(0.25f);
    EXPECT_EQ(bar->GetValue(), 0.25f);
    EXPECT_EQ(runs, 0);

    bar->Start();
    bar->SetValue(1.5f);
    EXPECT_EQ(bar->GetValue(), 1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, bar);
    EXPECT_EQ(KiteProgressBar::current.Get(), nullptr);
    // An unchanged value reports nothing.
    bar->SetValue(3.0f);
    bar->SetValue(-1.0f);
    EXPECT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(runs, 2);
}

// Steps keep to the slider's grid, so a bar shown between two steps lands on one, and stop at the ends; the
// fill follows the value, never narrower than a widget may be.
TEST_F(KiteControlsTest, ASliderStepsOnItsGridBetweenItsEndsAndItsFillFollows)
{
    auto* slider = MakeWith<KiteSlider>("slider");
    auto* fill = MakeWith<KiteSprite>("fill", slider->GetGameObject());
    slider->foreground = fill;
    slider->fullWidth = 200;
    slider->numberOfSteps = 4;
    slider->Start();
    int runs = 0;
    KiteProgressBar* seen = nullptr;
    Listen(slider->onChange.Get(), runs, seen);

    slider->SetValue(0.3f);
    slider->Step(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    slider->Step(-1);
    slider->Step(-1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    slider->Update();
    EXPECT_EQ(fill->GetWidth(), fill->GetMinWidth());
    slider->Step(-1);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    for (int i = 0; i < 6; ++i)
        slider->Step(1);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    slider->Update();
    EXPECT_EQ(fill->GetWidth(), 200);
    slider->Step(-1);
    slider->Update();
    EXPECT_EQ(fill->GetWidth(), 150);
    // Each change told once, with the slider as the current bar.
    EXPECT_EQ(runs, 9);
    EXPECT_EQ(seen, slider);
}

TEST_F(KiteControlsTest, AnInputFieldTellsItsListenersOfANewValue)
{
    auto* input = MakeWith<UIInput>("input");
    EXPECT_EQ(input->GetValue()->ToUTF8(), "");
    int runs = 0;
    UIInput* seen = nullptr;
    Listen(input->onChange.Get(), runs, seen);
    input->SetValue(pravix::Str("name"));
    input->SetValue(pravix::Str("name"));
    EXPECT_EQ(input->GetValue()->ToUTF8(), "name");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, input);
    EXPECT_EQ(UIInput::current.Get(), nullptr);
    input->SetValue(nullptr);
    EXPECT_EQ(input->GetValue()->ToUTF8(), "");
    EXPECT_EQ(runs, 2);
}

// Selecting the field opens the keyboard on its value; typing reaches the value frame by frame, done keeps
// it, and a closed keyboard types nothing more.
TEST_F(KiteControlsTest, ASelectedInputFieldTakesTheKeyboardsTextUntilItCloses)
{
    world.SetSystemTexts("", "");
    auto* input = MakeWith<UIInput>("input");
    input->label = MakeWith<UILabel>("label");
    input->SetValue(pravix::Str("Ann"));
    EXPECT_EQ(input->label->GetText()->ToUTF8(), "Ann") << "the label shows the value";
    input->Update();
    EXPECT_FALSE(world.TouchKeyboard().active) << "no keyboard before the field is selected";

    input->OnSelect(true);
    EXPECT_TRUE(world.TouchKeyboard().active);
    EXPECT_EQ(world.TouchKeyboard().text, "Ann");
    world.TypeOnTouchKeyboard("Annika");
    input->Update();
    EXPECT_EQ(input->GetValue()->ToUTF8(), "Annika");
    EXPECT_EQ(input->label->GetText()->ToUTF8(), "Annika");
    world.SetTouchKeyboardDone(true);
    input->Update();
    EXPECT_FALSE(world.TouchKeyboard().active);
    world.TypeOnTouchKeyboard("Bo");
    input->Update();
    EXPECT_EQ(input->GetValue()->ToUTF8(), "Annika") << "a closed keyboard types nothing";

    world.SetTouchKeyboardDone(false);
    input->OnSelect(true);
    EXPECT_EQ(world.TouchKeyboard().text, "Annika") << "a second selection opens on the value it left";
}

TEST_F(KiteControlsTest, APopupListSelectsAValueAsTheCurrentList)
{
    auto* popup = MakeWith<UIPopupList>("popup");
    popup->items->Add(pravix::Str("English"));
    popup->items->Add(pravix::Str("Deutsch"));
    int runs = 0;
    UIPopupList* seen = nullptr;
    Listen(popup->onChange.Get(), runs, seen);

    popup->SetValue(pravix::Str("Deutsch"));
    popup->SetValue(pravix::Str("Deutsch"));
    EXPECT_EQ(popup->GetValue()->ToUTF8(), "Deutsch");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, popup);
    EXPECT_EQ(UIPopupList::current.Get(), nullptr);
    popup->Clear();
    EXPECT_EQ(popup->items->Count(), 0);
    EXPECT_EQ(popup->GetValue()->ToUTF8(), "Deutsch");
}

TEST_F(KiteControlsTest, AClosedPopupListCountsAsOpenUntilItsFadeOutEndsInUnscaledTime)
{
    StepClock(10.0);
    TessalyEngine::Time::SetTimeScale(0.0f);
    auto* popup = MakeWith<UIPopupList>("popup");
    UIPopupList::current = popup;
    popup->fadeOutEndTime = TessalyEngine::Time::GetUnscaledTime() + 0.15f;
    EXPECT_TRUE(UIPopupList::IsOpen());
    StepClock(10.1);
    EXPECT_TRUE(UIPopupList::IsOpen());
    StepClock(10.2);
    EXPECT_FALSE(UIPopupList::IsOpen());
}

TEST_F(KiteControlsTest, NavigationKeysSelectTheirTargets)
{
    auto* navigation = MakeWith<KiteKeyNavigation>("start");
    navigation->selectOnUp = Make("up");
    navigation->selectOnDown = Make("down");
    navigation->selectOnRight = Make("right");
    navigation->selectOnLeft = Make("left");
    navigation->selectOnClick = Make("click");
    const struct
    {
        int32_t key;
        const char* selected;
    } cases[] = {{273, "up"}, {274, "down"}, {275, "right"}, {276, "left"}};
    for (const auto& c : cases)
    {
        UICamera::SetSelectedObject(navigation->GetGameObject());
        navigation->OnNavigate(c.key);
        EXPECT_EQ(UICamera::GetSelectedObject()->GetName()->ToUTF8(), c.selected) << c.key;
    }
    navigation->OnClick();
    EXPECT_EQ(UICamera::GetSelectedObject()->GetName()->ToUTF8(), "click");

    // Another key, an empty target or a disabled component leave the selection alone.
    UICamera::SetSelectedObject(navigation->GetGameObject());
    navigation->OnNavigate(13);
    navigation->selectOnUp = nullptr;
    navigation->OnNavigate(273);
    navigation->SetEnabled(false);
    navigation->OnNavigate(274);
    EXPECT_EQ(UICamera::GetSelectedObject(), navigation->GetGameObject());
}
} // namespace
} // namespace Game
