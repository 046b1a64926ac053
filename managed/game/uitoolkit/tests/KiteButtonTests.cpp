#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColorAux.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Vector3;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kHover(0.8823529f, 0.7843137f, 0.5882353f, 1.0f);
const Color kPressed(0.7176471f, 0.6392157f, 0.4823529f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

// A button on the object as a scene has it: the target set before the button reads its normal colour.
KiteButton* AddSceneButton(TessalyEngine::GameObject* object)
{
    auto* button = object->AddComponent<KiteButton>();
    button->target = object;
    button->OnInit();
    button->Start();
    return button;
}

// The current touch, over the object.
UICameraTouch* TouchOver(TessalyEngine::GameObject* object)
{
    UICameraTouch* touch = pravix::New<UICameraTouch>();
    touch->current = object;
    UICamera::currentTouch = touch;
    return touch;
}

// A white widget on a box collider with a button, the current touch over it.
class KiteButtonTest : public UiToolkitTest
{
protected:
    KiteButtonTest()
    {
        StepClock(m_Now);
        TessalyEngine::GameObject* object = MakeBox("button", Vector3(), Vector3(10.0f, 10.0f, 1.0f));
        widget = object->AddComponent<KiteWidget>();
        button = AddSceneButton(object);
        touch = TouchOver(object);
        UICamera::currentTouchId = -1;
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    }
    ~KiteButtonTest() override
    {
        UICamera::currentTouch = nullptr;
        UICamera::hoverObject = nullptr;
        KiteButton::current = nullptr;
    }

    // Runs the colour tween's frames for the seconds.
    void Play(double seconds)
    {
        KiteTweenColor* tween = button->GetGameObject()->GetComponent<KiteTweenColor>();
        ASSERT_NE(tween, nullptr);
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05)
        {
            m_Now += 0.05;
            StepClock(m_Now);
            if (tween->GetEnabled())
                tween->Update();
        }
    }

    void ExpectColor(Color expected)
    {
        const Color shown = widget->GetColor();
        EXPECT_NEAR(shown.r, expected.r, 1e-5f);
        EXPECT_NEAR(shown.g, expected.g, 1e-5f);
        EXPECT_NEAR(shown.b, expected.b, 1e-5f);
        EXPECT_NEAR(shown.a, expected.a, 1e-5f);
    }

    KiteWidget* widget = nullptr;
    KiteButton* button = nullptr;
    UICameraTouch* touch = nullptr;

private:
    double m_Now = 1.0;
};

TEST_F(KiteButtonTest, HoveringFadesToTheHoverColourOverItsDuration)
{
    button->OnHover(true);
    Play(0.1);
    EXPECT_GT(widget->GetColor().b, kHover.b);
    EXPECT_LT(widget->GetColor().b, 1.0f);
    Play(0.15);
    ExpectColor(kHover);
    EXPECT_EQ(button->GetState(), KiteButtonColor::kHover);
}

// The button's object carries an auxiliary tint of a second widget: each keeps its own target, colours and
// state, and the base's operations called on the auxiliary one reach only fields nothing set.
TEST_F(KiteButtonTest, AnAuxiliaryTintKeepsItsOwnTargetAndStateBesideTheButton)
{
    TessalyEngine::GameObject* second = Make("second");
    KiteWidget* secondWidget = second->AddComponent<KiteWidget>();
    // Added inactive, to be set up before it wakes, as a scene's is.
    button->GetGameObject()->SetActive(false);
    KiteButtonColorAux* aux = button->GetGameObject()->AddComponent<KiteButtonColorAux>();
    aux->target = second;
    aux->hoverColor = kRed;
    aux->duration = 0.0f;
    button->GetGameObject()->SetActive(true);
    aux->Start();
    // The event system's message reaches both components, each through its own handler.
    button->GetGameObject()->SendMessage(pravix::Str("OnHover"), pravix::BoxValue(true),
                                         TessalyEngine::kDontRequireReceiver);
    Play(0.25);
    ExpectColor(kHover);
    EXPECT_EQ(aux->GetState(), KiteButtonColorAux::kHover);
    const Color tinted = secondWidget->GetColor();
    EXPECT_EQ(tinted.g, 0.0f) << "the second widget takes the auxiliary hover colour";
    EXPECT_EQ(tinted.r, 1.0f);

    KiteButtonColor* asBase = aux;
    EXPECT_EQ(asBase->GetState(), KiteButtonColor::kNormal) << "the inherited state never moved";
    asBase->SetDefaultColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    asBase->SetState(KiteButtonColor::kPressed, true);
    EXPECT_EQ(secondWidget->GetColor().r, 1.0f);
    EXPECT_EQ(aux->GetDefaultColor().b, 1.0f) << "its own default colour is the white it read";
    EXPECT_EQ(aux->GetState(), KiteButtonColorAux::kHover);
}

TEST_F(KiteButtonTest, AReleaseOverTheButtonHoversWithTheMouseAndNotWithTouch)
{
    button->OnPress(true);
    Play(0.25);
    ExpectColor(kPressed);

    UICamera::hoverObject = button->GetGameObject();
    button->OnPress(false);
    Play(0.25);
    ExpectColor(kHover);

    button->OnPress(true);
    UICamera::SetCurrentScheme(UICamera::kTouchScheme);
    button->OnPress(false);
    Play(0.25);
    ExpectColor(kWhite);
    EXPECT_EQ(button->GetState(), KiteButtonColor::kNormal);
}

TEST_F(KiteButtonTest, ANewDefaultColourShowsInTheNormalStateOnly)
{
    button->OnHover(true);
    Play(0.25);
    button->SetDefaultColor(kRed);
    Play(0.25);
    ExpectColor(kHover);
    button->OnHover(false);
    Play(0.25);
    ExpectColor(kRed);

    // A state outside the four shows the default colour.
    button->SetState(static_cast<KiteButtonColor::State>(7), false);
    Play(0.25);
    ExpectColor(kRed);
}

TEST_F(KiteButtonTest, DisablingWhilePressedShowsTheDefaultColourAtOnce)
{
    button->OnPress(true);
    Play(0.1);
    button->SetEnabled(false);
    button->OnDisable();
    ExpectColor(kWhite);
    EXPECT_FALSE(button->GetGameObject()->GetComponent<KiteTweenColor>()->GetEnabled());
    EXPECT_EQ(button->GetState(), KiteButtonColor::kNormal);
}

TEST_F(KiteButtonTest, OnlyThePrimaryPointerClicksAndTheButtonIsCurrentMeanwhile)
{
    int clicks = 0;
    KiteButton* seen = nullptr;
    EventDelegate::Add(button->onClick.Get(), EventDelegate::Handler::Create(
                                                  [&]
                                                  {
                                                      ++clicks;
                                                      seen = KiteButton::current.Get();
                                                  }));
    for (int32_t id : {-2, -3})
    {
        UICamera::currentTouchId = id;
        button->OnClick();
    }
    EXPECT_EQ(clicks, 0);
    for (int32_t id : {-1, 0})
    {
        UICamera::currentTouchId = id;
        button->OnClick();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(seen, button);
    EXPECT_EQ(KiteButton::current.Get(), nullptr);

    // A click arriving while another button's callbacks run is not handled.
    KiteButton::current = MakeWith<KiteButton>("other");
    button->OnClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(KiteButtonTest, DisablingAButtonDisablesItsColliderAndFadesToTheDisabledColour)
{
    auto* collider = button->GetGameObject()->GetComponent<TessalyEngine::Collider>();
    ASSERT_TRUE(button->IsEnabled());
    button->SetIsEnabled(false);
    EXPECT_FALSE(collider->GetEnabled());
    EXPECT_TRUE(button->GetEnabled());
    EXPECT_FALSE(button->IsEnabled());
    Play(0.25);
    ExpectColor(button->disabledColor);
    // Events are ignored while disabled.
    button->OnHover(true);
    EXPECT_EQ(button->GetState(), KiteButtonColor::kDisabled);

    button->SetIsEnabled(true);
    EXPECT_TRUE(collider->GetEnabled());
    EXPECT_EQ(button->GetState(), KiteButtonColor::kNormal);

    // Without a collider a button is never enabled, and disabling it changes nothing.
    auto* bare = MakeWith<KiteButton>("bare");
    EXPECT_FALSE(bare->IsEnabled());
    bare->SetIsEnabled(false);
    EXPECT_TRUE(bare->GetEnabled());
}

TEST_F(KiteButtonTest, DragsConcernTheButtonOnlyWhenPressedOnItOrHighlighting)
{
    button->OnHover(true);
    button->OnDragOut();
    EXPECT_EQ(button->GetState(), KiteButtonColor::kHover);
    touch->pressed = button->GetGameObject();
    button->OnDragOut();
    EXPECT_EQ(button->GetState(), KiteButtonColor::kNormal);
    touch->pressed = nullptr;
    button->OnHover(true);
    button->dragHighlight = true;
    button->OnDragOut();
    EXPECT_EQ(button->GetState(), KiteButtonColor::kNormal);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// A button whose target is an atlas sprite showing "idle".
class KiteButtonSpriteTest : public UiToolkitTest
{
protected:
    KiteButtonSpriteTest()
    {
        auto* atlas = MakeWith<KiteAtlas>("atlas");
        for (const char* name : {"idle", "over", "down", "off", "other"})
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = pravix::Str(name);
            atlas->spriteList->Add(data);
        }
        TessalyEngine::GameObject* object = MakeBox("button", Vector3(), Vector3(10.0f, 10.0f, 1.0f));
        sprite = object->AddComponent<KiteSprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(pravix::Str("idle"));
        button = AddSceneButton(object);
        touch = TouchOver(object);
    }
    ~KiteButtonSpriteTest() override { UICamera::currentTouch = nullptr; }

    std::string Shown() { return sprite->GetSpriteName()->ToUTF8(); }

    KiteSprite* sprite = nullptr;
    KiteButton* button = nullptr;
    UICameraTouch* touch = nullptr;
};

TEST_F(KiteButtonSpriteTest, EachStateShowsItsImageAndOnlyHoverFallsBackToTheNormalOne)
{
    EXPECT_EQ(button->GetNormalSprite()->ToUTF8(), "idle");
    button->OnHover(true);
    EXPECT_EQ(Shown(), "idle");
    button->OnPress(true);
    EXPECT_EQ(Shown(), "idle") << "no pressed image: the shown one stays";

    button->hoverSprite = pravix::Str("over");
    button->pressedSprite = pravix::Str("down");
    button->disabledSprite = pravix::Str("off");
    button->OnHover(true);
    EXPECT_EQ(Shown(), "over");
    button->OnPress(true);
    EXPECT_EQ(Shown(), "down");
    // The same state again: the colour is left alone, the image applied again.
    sprite->SetSpriteName(pravix::Str("other"));
    button->SetState(KiteButtonColor::kPressed, false);
    EXPECT_EQ(Shown(), "down");
    button->SetIsEnabled(false);
    EXPECT_EQ(Shown(), "off");
    button->SetIsEnabled(true);
    EXPECT_EQ(Shown(), "idle");
}

TEST_F(KiteButtonSpriteTest, ANewNormalImageShowsAtOnceOnlyWhileTheOldOneIsShown)
{
    button->OnHover(true);
    button->SetNormalSprite(pravix::Str("other"));
    EXPECT_EQ(Shown(), "other");

    button->hoverSprite = pravix::Str("over");
    button->OnHover(false);
    button->OnHover(true);
    EXPECT_EQ(Shown(), "over");
    button->SetNormalSprite(pravix::Str("idle"));
    EXPECT_EQ(Shown(), "over");
    button->OnHover(false);
    EXPECT_EQ(Shown(), "idle");
}
} // namespace
} // namespace Game
