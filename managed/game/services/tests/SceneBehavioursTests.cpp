#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/DelayedSpriteAnimation.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/InputModeVisibility.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/LayerAndMessages.h"
#include "managed/game/services/LocalisedLabel.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PanelSwitchButtons.h"
#include "managed/game/services/PingPongMover.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/ScrollHandler.h"
#include "managed/game/services/Spinner.h"
#include "managed/game/services/SplashSwitcher.h"
#include "managed/game/services/ThreeWaySwitch.h"
#include "managed/game/services/TooltipTextFiller.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

using SceneBehaviours = ServicesTest;

TEST_F(SceneBehaviours, AScrollMovesTenUnitsAStepWithinItsRangeOrGoesToTheParent)
{
    struct Case
    {
        float y;
        float delta;
        float after;
    };
    ScrollHandler* scroller = Make<ScrollHandler>("Content");
    for (Case c : {Case{100, 1, 90}, Case{5, 1, 0}, Case{795, -1, 800}, Case{400, -2.5f, 425}})
    {
        scroller->GetTransform()->SetLocalPosition(Vector3(3, c.y, 7));
        scroller->OnScroll(c.delta);
        const Vector3 at = scroller->GetTransform()->GetLocalPosition();
        EXPECT_FLOAT_EQ(at.y, c.after) << c.y << " " << c.delta;
        EXPECT_FLOAT_EQ(at.x, 3);
        EXPECT_FLOAT_EQ(at.z, 7);
    }

    ScrollHandler* child = Make<ScrollHandler>("Row");
    child->forwardToParent = true;
    child->GetTransform()->SetParent(scroller->GetTransform());
    scroller->GetTransform()->SetLocalPosition(Vector3(0, 100, 0));
    child->OnScroll(1);
    EXPECT_FLOAT_EQ(scroller->GetTransform()->GetLocalPosition().y, 90);
}

TEST_F(SceneBehaviours, ATargetShowsInItsInputModeAndTheMouseModeCoversTouch)
{
    struct Case
    {
        int32_t mode;
        PointerInputMode current;
        bool shown;
    };
    InputModeVisibility* visibility = Make<InputModeVisibility>("Hint");
    visibility->target = pravix::NewObject<GameObject>(Str("Icon"));
    for (Case c : {Case{0, PointerInputMode::Mouse, true}, Case{0, PointerInputMode::Touch, true},
                   Case{0, PointerInputMode::Controller, false}, Case{2, PointerInputMode::Touch, true},
                   Case{2, PointerInputMode::Mouse, false}, Case{1, PointerInputMode::Controller, true}})
    {
        visibility->mode = c.mode;
        PointerPicker::InputMode = c.current;
        world.Step();
        EXPECT_EQ(visibility->target->GetActiveSelf(), c.shown) << c.mode << " " << static_cast<int32_t>(c.current);
    }
    PointerPicker::InputMode = PointerInputMode::Mouse;
}

TEST_F(SceneBehaviours, ASpinnerTurnsItsWayAboutZAndAtZeroNotAtAll)
{
    Spinner* back = Make<Spinner>("Back");
    back->degreesPerSecond = -90;
    Spinner* still = Make<Spinner>("Still");
    world.Step(GameTestWorld::kFramesPerSecond / 2);
    const Vector3 turned = back->GetTransform()->GetLocalEulerAngles();
    EXPECT_NEAR(turned.z, 360 - 45, 2.0f) << "a quarter turn a second, the other way";
    EXPECT_NEAR(turned.x, 0, 1e-3f);
    EXPECT_NEAR(still->GetTransform()->GetLocalEulerAngles().z, 0, 1e-4f);
}

TEST_F(SceneBehaviours, SwitchersShowTheMiddleOptionAndTheSplashHandsOverAfterItsFades)
{
    auto* holder = pravix::NewObject<GameObject>(Str("Switch"));
    holder->SetActive(false);
    ThreeWaySwitch* three = holder->AddComponent<ThreeWaySwitch>();
    three->option0 = pravix::NewObject<GameObject>(Str("Left"));
    three->option1 = pravix::NewObject<GameObject>(Str("Middle"));
    three->option1->SetActive(false);
    three->option2 = pravix::NewObject<GameObject>(Str("Right"));
    holder->SetActive(true);
    world.Step();
    EXPECT_FALSE(three->option0->GetActiveSelf());
    EXPECT_TRUE(three->option1->GetActiveSelf());
    EXPECT_FALSE(three->option2->GetActiveSelf());
    three->Show(5);
    EXPECT_FALSE(three->option1->GetActiveSelf()) << "no such option: all hidden";

    auto* splashHolder = pravix::NewObject<GameObject>(Str("Splash"));
    splashHolder->SetActive(false);
    SplashSwitcher* splash = splashHolder->AddComponent<SplashSwitcher>();
    splash->splashObject = pravix::NewObject<GameObject>(Str("Logo"));
    splash->nextObject = pravix::NewObject<GameObject>(Str("Menu"));
    splash->nextObject->SetActive(false);
    splashHolder->SetActive(true);
    const int32_t start = world.FramesRun();
    ASSERT_TRUE(
        world.StepUntil([&] { return splash->nextObject->GetActiveSelf(); }, 5 * GameTestWorld::kFramesPerSecond));
    EXPECT_NEAR(world.FramesRun() - start, 3.55 * GameTestWorld::kFramesPerSecond, 3);
    EXPECT_FALSE(splash->splashObject->GetActiveSelf());
}

TEST_F(SceneBehaviours, LocalisedTextsComeFromTheGeneralTableWhenNoneIsNamed)
{
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
    struct Case
    {
        const char* table;
        bool lowerCase;
        const char* text;
    };
    for (Case c : {Case{"", false, "The Old Road"}, Case{"General", true, "the old road"}, Case{"Items", false, ""}})
    {
        auto* holder = pravix::NewObject<GameObject>(Str("Caption"));
        holder->SetActive(false);
        UILabel* label = holder->AddComponent<UILabel>();
        LocalisedLabel* localised = holder->AddComponent<LocalisedLabel>();
        localised->key = Str("banner_title");
        localised->table = Str(c.table);
        localised->lowerCase = c.lowerCase;
        holder->SetActive(true);
        world.Step();
        EXPECT_EQ(label->GetText()->ToUTF8(), c.text) << c.table;
    }

    auto* holder = pravix::NewObject<GameObject>(Str("Banner"));
    holder->SetActive(false);
    HoverTooltip* tooltip = holder->AddComponent<HoverTooltip>();
    tooltip->title = Str("Kept");
    TooltipTextFiller* filler = holder->AddComponent<TooltipTextFiller>();
    filler->keyPrefix = Str("banner");
    holder->SetActive(true);
    world.Step();
    EXPECT_EQ(tooltip->title->ToUTF8(), "Kept");
    EXPECT_EQ(tooltip->description->ToUTF8(), "Walk it");
    EXPECT_FALSE(filler->GetEnabled());
}

TEST_F(SceneBehaviours, AMoverSlidesItsSpriteToTheSideAndBack)
{
    auto* holder = pravix::NewObject<GameObject>(Str("Boat"));
    holder->SetActive(false);
    holder->AddComponent<KiteSprite>();
    PingPongMover* mover = holder->AddComponent<PingPongMover>();
    mover->distance = 2;
    mover->duration = 0.5f;
    holder->SetActive(true);
    // Out to +2 over half a second, back to 0 over the next, and out again.
    float highest = -1;
    float lowestAfter = 10;
    for (int32_t frame = 0; frame < GameTestWorld::kFramesPerSecond * 5 / 4; frame++)
    {
        world.Step();
        const float x = holder->GetTransform()->GetPosition().x;
        if (frame < GameTestWorld::kFramesPerSecond * 3 / 4)
            highest = x > highest ? x : highest;
        else
            lowestAfter = x < lowestAfter ? x : lowestAfter;
    }
    EXPECT_NEAR(highest, 2, 0.1f);
    EXPECT_NEAR(lowestAfter, 0, 0.1f);
}

TEST_F(SceneBehaviours, AnInterfaceClickIsPassedOnAndADelayedAnimationPlaysLater)
{
    auto* root = pravix::NewObject<GameObject>(Str("Panels"));
    for (pravix::String* name : {PanelSwitchButtons::MainPanelName(), PanelSwitchButtons::OptionsPanelName()})
    {
        auto* panel = pravix::NewObject<GameObject>(name);
        panel->GetTransform()->SetParent(root->GetTransform());
        panel->AddComponent<KitePanel>();
    }
    pravix::NewObject<GameObject>(Str("Registry"))->AddComponent<PanelRegistry>();
    PanelRegistry::PanelTable* panels = PanelRegistry::Instance()->panels;
    panels->Get(PanelSwitchButtons::MainPanelName())->SetActive(true);

    auto* button = pravix::NewObject<GameObject>(Str("Button"));
    LayerAndMessages* passer = button->AddComponent<LayerAndMessages>();
    button->AddComponent<PanelSwitchButtons>();
    passer->clickMessage = Str("ShowOptions");
    world.Step();
    EXPECT_EQ(button->GetLayer(), LayerAndMessages::kInterfaceLayer);
    passer->OnClick();
    EXPECT_FALSE(panels->Get(PanelSwitchButtons::MainPanelName())->GetActiveSelf());
    EXPECT_TRUE(panels->Get(PanelSwitchButtons::OptionsPanelName())->GetActiveSelf());
    EXPECT_EQ(log.Count("Interface event passed on: click"), 1);

    auto* lamp = pravix::NewObject<GameObject>(Str("Lamp"));
    lamp->SetActive(false);
    lamp->AddComponent<KiteSprite>();
    KiteSpriteAnimation* animation = lamp->AddComponent<KiteSpriteAnimation>();
    DelayedSpriteAnimation* delayed = lamp->AddComponent<DelayedSpriteAnimation>();
    delayed->delay = 0.5f;
    delayed->namePrefix = Str("glow");
    lamp->SetActive(true);
    world.Step(GameTestWorld::kFramesPerSecond / 2 - 3);
    EXPECT_NE(animation->GetNamePrefix()->ToUTF8(), "glow");
    world.Step(6);
    EXPECT_EQ(animation->GetNamePrefix()->ToUTF8(), "glow");
    EXPECT_FALSE(animation->GetLoop());
}
} // namespace
} // namespace Game
