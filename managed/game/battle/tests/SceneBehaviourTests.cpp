#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/battle/BoardSwitch.h"
#include "managed/game/battle/ClipByListCount.h"
#include "managed/game/battle/DelayedSpriteReveal.h"
#include "managed/game/battle/DestroyAfterDelay.h"
#include "managed/game/battle/FormAnchor.h"
#include "managed/game/battle/LayoutBackdrop.h"
#include "managed/game/battle/SkipOnAnyInput.h"
#include "managed/game/battle/StageNameLogger.h"
#include "managed/game/battle/TimedChild.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"
#include "managed/game/world/NoticeList.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

int32_t Frames(double seconds)
{
    return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond + 0.5);
}

class SceneBehaviours : public ::testing::Test
{
protected:
    GameTestWorld world;
};

// A key held across the end of the delay counts for nothing; a later press closes through the tween, and a
// press during the tween changes nothing.
TEST_F(SceneBehaviours, SkipOnAnyInputIgnoresKeysDuringItsDelayAndClosesOnce)
{
    GameObject* object = New("Skip");
    KiteTweenAlpha* tween = object->AddComponent<KiteTweenAlpha>();
    tween->duration = 0.2f;
    tween->SetEnabled(false);
    SkipOnAnyInput* skip = object->AddComponent<SkipOnAnyInput>();
    skip->delay = 0.1f;
    world.Step();
    GameTestWorld::SetMouseButton(0, true);
    world.Step(Frames(0.2));
    EXPECT_FALSE(skip->triggered) << "the press fell in the delay";
    GameTestWorld::SetMouseButton(0, false);
    world.Step();
    GameTestWorld::SetMouseButton(0, true);
    world.Step();
    EXPECT_TRUE(skip->triggered);
    EXPECT_TRUE(tween->GetEnabled()) << "the closing tween plays";
    GameTestWorld::SetMouseButton(0, false);
    world.Step();
    GameTestWorld::SetMouseButton(0, true);
    world.Step();
    GameTestWorld::SetMouseButton(0, false);
    EXPECT_TRUE(Object::IsAlive(object)) << "still closing";
    world.Step(Frames(0.25));
    EXPECT_FALSE(Object::IsAlive(object));
}

TEST_F(SceneBehaviours, WithoutATweenSkipOnAnyInputClosesAtOnce)
{
    GameObject* object = New("Skip");
    object->AddComponent<SkipOnAnyInput>();
    world.Step();
    GameTestWorld::SetMouseButton(0, true);
    world.Step(2);
    GameTestWorld::SetMouseButton(0, false);
    EXPECT_FALSE(Object::IsAlive(object));
}

TEST_F(SceneBehaviours, DestroyAfterDelayAndDelayedSpriteRevealActAfterTheirDelays)
{
    GameObject* doomed = New("Doomed");
    doomed->AddComponent<DestroyAfterDelay>()->delay = 0.2f;
    GameObject* hidden = New("Hidden");
    KiteSprite* sprite = hidden->AddComponent<KiteSprite>();
    KiteSpriteAnimation* animation = hidden->AddComponent<KiteSpriteAnimation>();
    hidden->AddComponent<DelayedSpriteReveal>()->delay = 0.2f;
    world.Step(Frames(0.1));
    EXPECT_TRUE(Object::IsAlive(doomed));
    EXPECT_FALSE(sprite->GetEnabled());
    EXPECT_FALSE(animation->GetEnabled());
    world.Step(Frames(0.2));
    EXPECT_FALSE(Object::IsAlive(doomed));
    EXPECT_TRUE(sprite->GetEnabled());
    EXPECT_TRUE(animation->GetEnabled());
}

TEST_F(SceneBehaviours, StageNameLoggerLogsTheCurrentEntrysName)
{
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    LogCapture log;
    ContentDatabase::currentEntry = New("Harbour Raid")->AddComponent<ContentEntry>();
    New("Logger")->AddComponent<StageNameLogger>();
    world.Step();
    EXPECT_EQ(log.Count("Stage: Harbour Raid."), 1);
    ContentDatabase::currentEntry = nullptr;
    New("Logger")->AddComponent<StageNameLogger>();
    world.Step();
    EXPECT_EQ(log.Count("NullReferenceException"), 1) << "without a current entry";
}

// A backdrop over two children of its own, the first named as the default child.
class Backdrop : public SceneBehaviours
{
protected:
    Backdrop()
    {
        GameObject* object = New("Backdrop");
        texture = object->AddComponent<KiteTexture>();
        backdrop = object->AddComponent<LayoutBackdrop>();
        for (const char* name : {"Default", "Other"})
        {
            TimedChild* child = New(name)->AddComponent<TimedChild>();
            child->showTime = 0.2f;
            backdrop->children->Add(child);
        }
        backdrop->defaultChild = (*backdrop->children)[0];
        world.Step();
    }
    GameObject* Child(int32_t index) { return (*backdrop->children)[index]->GetGameObject(); }
    TimedChild* Timed(int32_t index) { return Child(index)->GetComponent<TimedChild>(); }

    KiteTexture* texture = nullptr;
    LayoutBackdrop* backdrop = nullptr;
};

TEST_F(Backdrop, WhileItRunsTheTextureScrollsAndTheChildrenTakeTurns)
{
    backdrop->Begin();
    EXPECT_TRUE(Child(0)->GetActiveSelf());
    world.Step(Frames(0.1));
    EXPECT_NEAR(texture->GetUvRect().y, 0.025f * (Frames(0.1) + 1), 1e-4f) << "0.025 a frame from the start";
    world.Step(Frames(0.2));
    EXPECT_FALSE(Child(0)->GetActiveSelf());
    EXPECT_TRUE(Child(1)->GetActiveSelf());
}

TEST_F(Backdrop, StoppingLeavesOnlyTheDefaultChildShownAtOneOneOne)
{
    backdrop->Begin();
    world.Step(Frames(0.3));
    backdrop->Stop();
    EXPECT_TRUE(Child(0)->GetActiveSelf());
    EXPECT_TRUE(Timed(0)->GetEnabled());
    EXPECT_EQ(Timed(0)->firstValue, 1.0f);
    EXPECT_EQ(Timed(0)->secondValue, 1.0f);
    EXPECT_EQ(Timed(0)->showTime, 1.0f);
    EXPECT_FALSE(Child(1)->GetActiveSelf());
    EXPECT_FALSE(Timed(1)->GetEnabled());
    const float stopped = texture->GetUvRect().y;
    world.Step(3);
    EXPECT_EQ(texture->GetUvRect().y, stopped) << "the scroll stopped";
    EXPECT_TRUE(Child(0)->GetActiveSelf()) << "the cycle stopped";
}

TEST_F(SceneBehaviours, ABackdropWithoutChildrenRestartsItsCycleEveryFrame)
{
    GameObject* object = New("Backdrop");
    object->AddComponent<KiteTexture>();
    LayoutBackdrop* backdrop = object->AddComponent<LayoutBackdrop>();
    world.Step();
    backdrop->Begin();
    for (int frame = 0; frame < 3; frame++)
    {
        const std::vector<std::string> waiting = GameTestWorld::WaitingCoroutines();
        EXPECT_EQ(std::count(waiting.begin(), waiting.end(),
                             "Backdrop: Game::LayoutBackdrop::CycleRoutine waiting on the next frame"),
                  1);
        world.Step();
    }
}

TEST_F(SceneBehaviours, ClipByListCountTakesOneRowOffTheClipPerNoticeOnItsKey)
{
    NoticeList* notices = NoticeList::Instance();
    GameObject* object = New("Clipped");
    KitePanel* panel = object->AddComponent<KitePanel>();
    panel->SetClipRegion(TessalyEngine::Vector4(1, 2, 300, 120));
    object->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(5, 40, 7));
    object->AddComponent<ClipByListCount>();
    world.Step();
    for (const auto& [count, height] : {std::pair{3, 90.0f}, std::pair{12, 0.0f}})
    {
        while (notices->unlockedNotices->Count() < count)
            notices->unlockedNotices->Add(pravix::NewObject<NoticeEntry>());
        GameTestWorld::HoldKey(108, true);
        world.Step();
        GameTestWorld::HoldKey(108, false);
        world.Step();
        const TessalyEngine::Vector4 region = panel->GetClipRegion();
        EXPECT_FLOAT_EQ(region.w, height) << count;
        EXPECT_FLOAT_EQ(region.z, 300);
        EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().y, 0);
        EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalPosition().z, 7);
    }
}

TEST_F(SceneBehaviours, TheFormAnchorKeepsTheRootTheWidgetAndItsFrameAndTheForm)
{
    GameObject* root = New("Interface");
    GameObject* frame = New("Frame");
    GameObject* inner = New("Inner");
    GameObject* holder = New("Holder");
    GameObject* status = New("End Turn Plate");
    inner->GetTransform()->SetParent(frame->GetTransform());
    holder->GetTransform()->SetParent(inner->GetTransform());
    status->GetTransform()->SetParent(holder->GetTransform());
    KiteSprite* widget = status->AddComponent<KiteSprite>();
    FormAnchor* anchor = New("Anchor")->AddComponent<FormAnchor>();
    world.Step();
    EXPECT_EQ(anchor->rootComponent.Get(), root->GetTransform());
    EXPECT_EQ(static_cast<KiteWidget*>(anchor->widget.Get()), static_cast<KiteWidget*>(widget));
    EXPECT_EQ(anchor->widgetFrame.Get(), frame->GetTransform()) << "the widget's great-grandparent";
    EXPECT_EQ(anchor->narrowForm, ScreenInfo::GetFormClass() == 0);
    EXPECT_FLOAT_EQ(anchor->pixelScale, 0.003125f);
}
// On, the switch steps through its frames every 0.5 s and flips its sprite every 0.25 s, once each however
// often it is turned on; off, it stands shown with its count back at 0 and changes no more.
TEST_F(SceneBehaviours, TheBoardSwitchStepsAndBlinksWhileOnAndStandsStillWhenOff)
{
    GameObject* lever = New("Lever");
    KiteSprite* sprite = lever->AddComponent<KiteSprite>();
    BoardSwitch* boardSwitch = lever->AddComponent<BoardSwitch>();
    boardSwitch->frames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    for (const char* frame : {"lever_0", "lever_1", "lever_2"})
        boardSwitch->frames->Add(pravix::Str(frame));
    world.Step();
    EXPECT_EQ(boardSwitch->sprite.Get(), sprite) << "its own sprite";
    boardSwitch->TurnOn();
    boardSwitch->TurnOn();
    struct Seen
    {
        double at;
        bool shown;
        int32_t state;
        const char* frame;
    };
    double now = 0;
    for (const Seen seen :
         {Seen{0.125, true, 0, ""}, Seen{0.375, false, 0, ""}, Seen{0.625, true, 1, "lever_1"},
          Seen{0.875, false, 1, "lever_1"}, Seen{1.125, true, 2, "lever_2"}, Seen{1.375, false, 2, "lever_2"}})
    {
        world.Step(Frames(seen.at - now));
        now = seen.at;
        EXPECT_EQ(seen.shown, sprite->GetEnabled()) << seen.at;
        EXPECT_EQ(seen.state, boardSwitch->state) << seen.at;
        const pravix::String* name = sprite->GetSpriteName();
        EXPECT_EQ(seen.frame, name == nullptr ? std::string() : name->ToUTF8()) << seen.at;
    }
    boardSwitch->TurnOff();
    EXPECT_TRUE(sprite->GetEnabled());
    EXPECT_EQ(0, boardSwitch->state);
    world.Step(Frames(1.5));
    EXPECT_TRUE(sprite->GetEnabled()) << "the blink stopped";
    EXPECT_EQ(0, boardSwitch->state) << "the steps stopped";
    EXPECT_EQ("lever_2", sprite->GetSpriteName()->ToUTF8());
    boardSwitch->TurnOn();
    world.Step(Frames(0.625));
    EXPECT_EQ(1, boardSwitch->state) << "on again, it steps from the first frame";
    EXPECT_EQ("lever_1", sprite->GetSpriteName()->ToUTF8());
}
} // namespace
} // namespace Game
