#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/uitoolkit/tests/UICameraHarness.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using Phase = UICamera::TouchInfo::Phase;

struct ScriptedTouch
{
    int32_t id;
    Phase phase;
    float x;
    int32_t taps;
};

// The touches the next frame reports, through the event system's replaceable queries.
std::vector<ScriptedTouch>& Touches()
{
    static std::vector<ScriptedTouch> touches;
    return touches;
}

// A and B side by side as in the pointer tests, touched through the queries.
class TouchTest : public UICameraTest
{
protected:
    TouchTest()
    {
        Touches().clear();
        events = MakeEventCamera("camera", 0.0f);
        a = MakeButton("A", 20.0f, 90.0f, 30.0f, 70.0f);
        b = MakeButton("B", 91.0f, 180.0f, 30.0f, 70.0f);
        UICamera::touchCountQuery =
            UICamera::TouchCountQuery::Create([]() -> int32_t { return static_cast<int32_t>(Touches().size()); });
        UICamera::touchQuery = UICamera::TouchQuery::Create(
            [](int32_t index) -> UICamera::TouchInfo*
            {
                const ScriptedTouch& scripted = Touches()[index];
                auto* touch = pravix::NewObject<UICamera::TouchInfo>();
                touch->pointerId = scripted.id;
                touch->phase = scripted.phase;
                touch->position = TessalyEngine::Vector2(scripted.x, 50.0f);
                touch->tapCount = scripted.taps;
                return touch;
            });
    }

    void Touch(double at, std::vector<ScriptedTouch> touches)
    {
        Touches() = std::move(touches);
        Frame(at);
    }

    UICamera* events = nullptr;
    TessalyEngine::GameObject* a = nullptr;
    TessalyEngine::GameObject* b = nullptr;
};

TEST_F(TouchTest, TouchesUseTheTouchDistancesAndATapCountOfTwoIsADoubleClick)
{
    Touch(1.10, {{0, Phase::kBegan, 50.0f, 1}});
    Touch(1.12, {{0, Phase::kMoved, 80.0f, 1}});
    Touch(1.14, {{0, Phase::kEnded, 80.0f, 1}});
    EXPECT_EQ(Log(), Lines({"A OnPress true", "A OnSelect true", "A OnPress false", "A OnClick"}))
        << "30 pixels stay below the touch drag distance of 40";
    Log().clear();
    Touch(1.50, {{3, Phase::kBegan, 50.0f, 2}});
    Touch(1.52, {{3, Phase::kEnded, 50.0f, 2}});
    EXPECT_EQ(Log().back(), "A OnDoubleClick");
    EXPECT_EQ(UICamera::activeTouches->count, 0) << "an ended touch leaves no record";
}

TEST_F(TouchTest, ReleasingOnAnotherObjectBeforeTheDragDistanceDropsNothing)
{
    Touch(1.10, {{0, Phase::kBegan, 85.0f, 1}});
    Log().clear();
    Touch(1.12, {{0, Phase::kMoved, 95.0f, 1}});
    Touch(1.14, {{0, Phase::kEnded, 95.0f, 1}});
    EXPECT_EQ(Log(), Lines({"A OnDragStart", "A OnDragOver A", "A OnDragOut A", "B OnDragOver A", "A OnDrag",
                            "B OnDragOut A", "A OnDragEnd", "A OnPress false"}));
}

TEST_F(TouchTest, WithoutMultiTouchOnlyTheFirstFingerCountsAlwaysAsOne)
{
    events->multiTouch = false;
    Touch(1.10, {{7, Phase::kBegan, 50.0f, 1}, {8, Phase::kBegan, 150.0f, 1}});
    EXPECT_EQ(Log(), Lines({"A OnPress true", "A OnSelect true"}));
    ASSERT_NE(UICamera::GetTouchPointer(1, false), nullptr);
    EXPECT_EQ(UICamera::GetTouchPointer(7, false), nullptr);
    EXPECT_FALSE(UICamera::IsPressed(b));
}

TEST_F(TouchTest, TheFirstTouchFreeFramePollsNoMouseAndTheNextOneDoes)
{
    Touch(1.10, {{0, Phase::kBegan, 50.0f, 1}});
    Touch(1.12, {{0, Phase::kEnded, 50.0f, 1}});
    Log().clear();
    UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    MoveMouse(150.0f, 50.0f);
    Touch(1.14, {});
    EXPECT_TRUE(Log().empty());
    Touch(1.16, {});
    EXPECT_EQ(Log(), Lines({"B OnHover true"}));
}

TEST_F(TouchTest, SchemesFollowTheLastInputAndLeavingTheMouseHidesTheCursor)
{
    static int changes = 0;
    changes = 0;
    UICamera::onSchemeChange = UICamera::SchemeChangeCallback::Create([]() { changes++; });
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kTouchScheme) << "after Awake";
    SetLeftButton(true);
    Touch(1.10, {});
    Touch(1.12, {});
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kMouseScheme);
    EXPECT_EQ(changes, 1);
    UICamera::activeInstance = events;
    UICamera::SetCurrentKey(UICamera::kFirstJoystickButton);
    UICamera::activeInstance = nullptr;
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kControllerScheme);
    EXPECT_EQ(UICamera::GetMousePointer(0)->deltaSkipCount, 2) << "the locked cursor's jump is not movement";
    EXPECT_EQ(changes, 2);
}

TEST_F(TouchTest, TheHoveredObjectsTooltipFollowsTheDelayOrAShiftKey)
{
    UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    MoveMouse(50.0f, 50.0f);
    Touch(1.10, {});
    Touch(1.12, {});
    Log().clear();
    for (double t = 1.30; t < 2.10; t += 0.2)
        Touch(t, {});
    EXPECT_TRUE(Log().empty()) << "not before a second of hovering";
    Touch(2.20, {});
    EXPECT_EQ(Log(), Lines({"A OnTooltip true"}));
    EXPECT_EQ(UICamera::GetTooltipObject(), a);

    Log().clear();
    MoveMouse(150.0f, 50.0f);
    Touch(2.25, {});
    EXPECT_EQ(Log(), Lines({"A OnTooltip false", "A OnHover false", "B OnHover true"}));
    Log().clear();
    pravix::Ref<UICamera::KeyQuery> engineKeys = UICamera::keyHeldQuery;
    UICamera::keyHeldQuery =
        UICamera::KeyQuery::Create([](int32_t key) -> bool { return key == UICamera::kLeftShiftKey; });
    Touch(2.30, {});
    EXPECT_EQ(Log(), Lines({"B OnTooltip true"})) << "a Shift key shows it at once";
    UICamera::keyHeldQuery = engineKeys;
}
} // namespace
} // namespace Game
