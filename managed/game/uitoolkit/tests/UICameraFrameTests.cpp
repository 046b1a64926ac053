#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::GameObject;

std::string Name(GameObject* object)
{
    return object == nullptr ? "none" : object->GetName()->ToUTF8();
}

class FrameTest : public UICameraTest
{
protected:
    void NoteCallbacks()
    {
        UICamera::onHover = UICamera::ObjectFlagCallback::Create(
            [](GameObject* object, bool value)
            { EventLog::Lines().push_back("onHover " + Name(object) + (value ? " true" : " false")); });
        UICamera::onSelect = UICamera::ObjectFlagCallback::Create(
            [](GameObject* object, bool value)
            { EventLog::Lines().push_back("onSelect " + Name(object) + (value ? " true" : " false")); });
    }
};

TEST_F(FrameTest, TheHighestCameraProcessesAndDisablingItHandsOver)
{
    UICamera* low = MakeEventCamera("low", 1.0f);
    UICamera* high = MakeEventCamera("high", 5.0f);
    EXPECT_EQ(UICamera::GetFirstListed(), high);
    static std::vector<UICamera*> processed;
    processed.clear();
    UICamera::onCustomInput =
        UICamera::CustomInputCallback::Create([]() { processed.push_back(UICamera::activeInstance.Get()); });
    Frame(1.10);
    EXPECT_EQ(processed, std::vector<UICamera*>({high}));
    high->SetEnabled(false);
    Frame(1.20);
    EXPECT_EQ(processed, std::vector<UICamera*>({high, low}));
    EXPECT_EQ(UICamera::activeInstance.Get(), nullptr) << "none between frames";
    EXPECT_EQ(UICamera::currentTouchId, UICamera::kControllerPointerId);
}

TEST_F(FrameTest, EveryProcessedFrameHandsTheDebugSettingToTheDebugLog)
{
    UICamera* events = MakeEventCamera("camera", 0.0f);
    events->showDebugOverlay = true;
    Frame(1.10);
    EXPECT_TRUE(KiteDebugLog::GetDebugEnabled());
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(KiteDebugLog::instance.Get()));
    events->showDebugOverlay = false;
    Frame(1.20);
    EXPECT_FALSE(KiteDebugLog::GetDebugEnabled());
    TessalyEngine::Object::DestroyImmediate(KiteDebugLog::instance->GetGameObject());
}

TEST_F(FrameTest, StartingUnderAUiRootMakesTheRootTheFallbackTarget)
{
    GameObject* root = Make("root");
    root->AddComponent<KiteRoot>();
    UICamera* events = MakeEventCamera("camera", 0.0f);
    events->GetTransform()->SetParent(root->GetTransform());
    UICamera::fallbackTarget = nullptr;
    events->Start();
    EXPECT_EQ(UICamera::fallbackTarget.Get(), root);
    UICameraTouch* pointer = UICamera::GetMousePointer(0);
    pointer->pos = TessalyEngine::Vector2(10.0f, 10.0f);
    UICamera::RefreshPointerTarget(pointer);
    EXPECT_EQ(pointer->current.Get(), root) << "nothing is under the pointer";
}

TEST_F(FrameTest, AnUnprocessedCameraStillBroadcastsScreenResizes)
{
    UICamera* events = MakeEventCamera("camera", 0.0f);
    UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    events->processIn = 2;
    GameObject* root = Make("root");
    root->AddComponent<KiteRoot>();
    MakeButton("A", 60.0f, 90.0f, 30.0f, 70.0f, 0, root);
    MoveMouse(80.0f, 50.0f);
    static int resizes = 0;
    resizes = 0;
    UICamera::onScreenResize = UICamera::ScreenResizeCallback::Create([]() { resizes++; });
    Frame(1.10);
    Frame(1.20);
    EXPECT_TRUE(Log().empty()) << "no events at all";
    EXPECT_EQ(resizes, 0) << "the screen kept its size";
    UICamera::lastScreenWidth += 1;
    Frame(1.30);
    EXPECT_EQ(Log(), Lines({"A UpdateAnchors"}));
    EXPECT_EQ(resizes, 1);
}

TEST_F(FrameTest, DispatchNestsElevenLevelsDeepAndTheMirrorHearsEverythingOnce)
{
    GameObject* a = MakeButton("A", 0.0f, 10.0f, 0.0f, 10.0f);
    UICamera::DispatchEvent(a, pravix::Literal<"OnNest">(), nullptr);
    EXPECT_EQ(Log().size(), 11u) << "the first dispatch and ten nested ones";
    EXPECT_EQ(UICamera::dispatchDepth, 0);

    Log().clear();
    GameObject* mirror = MakeButton("M", 20.0f, 30.0f, 0.0f, 10.0f);
    UICamera::eventMirror = mirror;
    UICamera::DispatchEvent(a, pravix::Literal<"OnClick">(), nullptr);
    UICamera::DispatchEvent(mirror, pravix::Literal<"OnClick">(), nullptr);
    a->SetActive(false);
    UICamera::DispatchEvent(a, pravix::Literal<"OnClick">(), nullptr);
    EXPECT_EQ(Log(), Lines({"A OnClick", "M OnClick", "M OnClick"})) << "an inactive target and its mirror get nothing";
}

TEST_F(FrameTest, AHoverChangeHidesTheTooltipThenUnhoversBeforeItHovers)
{
    MakeEventCamera("camera", 0.0f);
    GameObject* a = MakeButton("A", 0.0f, 10.0f, 0.0f, 10.0f);
    GameObject* b = MakeButton("B", 20.0f, 30.0f, 0.0f, 10.0f);
    UICamera::SetHoveredObject(a);
    UICamera::ShowTooltip(a);
    NoteCallbacks();
    Log().clear();
    UICamera::SetHoveredObject(b);
    EXPECT_EQ(Log(),
              Lines({"A OnTooltip false", "A OnHover false", "onHover A false", "onHover B true", "B OnHover true"}));
    Log().clear();
    UICamera::SetHoveredObject(b);
    EXPECT_TRUE(Log().empty()) << "the hovered object again sends nothing";
    EXPECT_EQ(UICamera::currentTouch.Get(), nullptr) << "the borrowed controller record is given back";
}

TEST_F(FrameTest, InTheControllerSchemeAHoverChangeDeselectsFirst)
{
    MakeEventCamera("camera", 0.0f);
    GameObject* a = MakeButton("A", 0.0f, 10.0f, 0.0f, 10.0f);
    GameObject* b = MakeButton("B", 20.0f, 30.0f, 0.0f, 10.0f);
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    UICamera::SetHoveredObject(a);
    UICamera::SetSelectedObject(a);
    NoteCallbacks();
    Log().clear();
    UICamera::SetHoveredObject(b);
    EXPECT_EQ(Log(), Lines({"A OnSelect false", "onSelect A false", "A OnHover false", "onHover A false",
                            "onHover B true", "B OnHover true"}));
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);
}
TEST_F(FrameTest, TheControllerStartsOnTheMarkedKeyNavigationElseOnTheFirstUnconstrainedOne)
{
    UICamera* events = MakeEventCamera("camera", 0.0f);
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    GameObject* fixed = MakeButton("fixed", 0.0f, 10.0f, 0.0f, 10.0f);
    fixed->AddComponent<KiteKeyNavigation>()->constraint = KiteKeyNavigation::kExplicit;
    GameObject* plain = MakeButton("plain", 20.0f, 30.0f, 0.0f, 10.0f);
    plain->AddComponent<KiteKeyNavigation>();
    GameObject* marked = MakeButton("marked", 40.0f, 50.0f, 0.0f, 10.0f);
    KiteKeyNavigation* markedNavigation = marked->AddComponent<KiteKeyNavigation>();
    markedNavigation->startsSelected = true;

    UICamera::activeInstance = events;
    EXPECT_EQ(UICamera::GetControllerObject(), marked);
    UICamera::controllerPointer->current = nullptr;
    markedNavigation->startsSelected = false;
    UICamera::hoverObject = nullptr;
    EXPECT_EQ(UICamera::GetControllerObject(), plain) << "nothing hovered: the first one not constrained";
    UICamera::controllerPointer->current = nullptr;
    EXPECT_EQ(UICamera::GetControllerObject(), nullptr) << "something hovered that is no start point";
    UICamera::activeInstance = nullptr;
}

TEST_F(FrameTest, SelectingAgainReassertsTheHoverAndATextInputTakesTheKeys)
{
    MakeEventCamera("camera", 0.0f);
    GameObject* field = MakeButton("field", 0.0f, 10.0f, 0.0f, 10.0f);
    field->AddComponent<UIInput>();
    UICamera::SetSelectedObject(field);
    EXPECT_TRUE(UICamera::IsTextInputFocused());
    Log().clear();
    UICamera::SetSelectedObject(field);
    EXPECT_EQ(Log(), Lines({"field OnHover true"})) << "no second OnSelect";
    EXPECT_EQ(UICamera::controllerPointer->current.Get(), field);
    field->SetActive(false);
    EXPECT_FALSE(UICamera::IsTextInputFocused()) << "without any event";

    EXPECT_TRUE(UICamera::ShowTooltip(nullptr) == false) << "no tooltip shown: nothing changes";
    field->SetActive(true);
    EXPECT_TRUE(UICamera::ShowTooltip(field));
    EXPECT_FALSE(UICamera::ShowTooltip(field));
    EXPECT_TRUE(UICamera::ShowTooltip(nullptr));
}
} // namespace
} // namespace Game
