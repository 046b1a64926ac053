#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// Two buttons side by side in the middle of the screen: A over x 60–90, B over x 91–120.
class PointerTest : public UICameraTest
{
protected:
    PointerTest()
    {
        MakeEventCamera("camera", 0.0f);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        a = MakeButton("A", 60.0f, 90.0f, 30.0f, 70.0f);
        b = MakeButton("B", 91.0f, 120.0f, 30.0f, 70.0f);
    }

    // The first frame after start-up polls no mouse; the second finds A under it.
    void HoverA(float x = 80.0f)
    {
        MoveMouse(x, 50.0f);
        Frame(1.50);
        Frame(1.52);
        Log().clear();
    }

    void Click(double pressAt, double releaseAt)
    {
        SetLeftButton(true);
        Frame(pressAt);
        SetLeftButton(false);
        Frame(releaseAt);
    }

    TessalyEngine::GameObject* a = nullptr;
    TessalyEngine::GameObject* b = nullptr;
};

TEST_F(PointerTest, AClickPressesSelectsReleasesReHoversAndClicks)
{
    MoveMouse(80.0f, 50.0f);
    Frame(1.50);
    EXPECT_TRUE(Log().empty()) << "the first frame after start-up polls no mouse";
    Frame(1.52);
    EXPECT_EQ(Log(), Lines({"A OnHover true"}));
    Log().clear();

    Click(1.60, 1.62);
    EXPECT_EQ(Log(), Lines({"A OnPress true", "A OnSelect true", "A OnPress false", "A OnHover true", "A OnClick"}));
    EXPECT_EQ(UICamera::GetSelectedObject(), a);
}

TEST_F(PointerTest, ASecondClickWithinThreeHundredFiftyMillisecondsIsADoubleClick)
{
    HoverA();
    Click(1.60, 1.65);
    Log().clear();
    Click(1.90, 1.99);
    EXPECT_EQ(Log().back(), "A OnDoubleClick") << "0.34 s after the first click";
    Log().clear();
    Click(2.20, 2.34);
    EXPECT_EQ(Log().back(), "A OnClick") << "0.35 s after the last click is no double click";
}

TEST_F(PointerTest, MovingElevenPixelsDragsSendsNoClickAndDropsOnTheObjectBelow)
{
    HoverA(80.0f);
    SetLeftButton(true);
    Frame(1.60);
    MoveMouse(85.0f, 50.0f);
    Frame(1.62);
    EXPECT_EQ(Log().back(), "A OnDrag") << "5 pixels pass the drag distance of 4";
    MoveMouse(91.0f, 50.0f);
    Frame(1.64);
    Log().clear();
    SetLeftButton(false);
    Frame(1.66);
    EXPECT_EQ(Log(), Lines({"B OnDragOut A", "A OnDragEnd", "A OnPress false", "A OnHover false", "B OnHover true",
                            "B OnDrop A"}));
}

TEST_F(PointerTest, LeavingTheObjectBeforeTheDragDistanceStartsTheDragAtOnce)
{
    HoverA(88.0f);
    SetLeftButton(true);
    Frame(1.60);
    Log().clear();
    MoveMouse(92.0f, 50.0f);
    Frame(1.62);
    EXPECT_EQ(Log(), Lines({"A OnDragStart", "A OnDragOver A", "A OnDragOut A", "B OnDragOver A", "A OnDrag"}));
}

TEST_F(PointerTest, HoldingLongerThanTheTooltipDelaySendsOneLongPressAndNoClick)
{
    HoverA();
    SetLeftButton(true);
    for (double t = 1.60; t < 3.0; t += 0.2)
        Frame(t);
    SetLeftButton(false);
    Frame(3.0);
    int longPresses = 0;
    for (const std::string& line : Log())
        longPresses += line == "A OnLongPress" ? 1 : 0;
    EXPECT_EQ(longPresses, 1);
    EXPECT_NE(Log().back(), "A OnClick");
}

TEST_F(PointerTest, TwoFingersAndTheLeftButtonAreThreeInputSources)
{
    HoverA();
    SetLeftButton(true);
    Frame(1.60);
    UICamera::touchCountQuery = UICamera::TouchCountQuery::Create([]() -> int32_t { return 2; });
    UICamera::touchQuery = UICamera::TouchQuery::Create(
        [](int32_t index) -> UICamera::TouchInfo*
        {
            auto* touch = pravix::NewObject<UICamera::TouchInfo>();
            touch->pointerId = index;
            touch->position = TessalyEngine::Vector2(index == 0 ? 70.0f : 100.0f, 50.0f);
            return touch;
        });
    Frame(1.62);
    EXPECT_EQ(UICamera::CountInputSources(), 3);
    EXPECT_TRUE(UICamera::IsPressed(b));
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kTouchScheme);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(PointerTest, AnIdleMouseIsRaycastEveryTwentyMillisecondsAndItsOtherFramesAllocateNothing)
{
    HoverA();
    for (double t = 1.530; t < 1.60; t += 0.005)
        Frame(t);
    int raycasts = 0;
    int quietFrames = 0;
    for (int frame = 0; frame < 40; frame++)
    {
        const int queries = PhysicsQueries();
        const uint64_t allocations = pravix::ThreadAllocationCount();
        Frame(1.60 + frame * 0.005);
        if (PhysicsQueries() != queries)
        {
            raycasts++;
            continue;
        }
        quietFrames++;
        EXPECT_EQ(pravix::ThreadAllocationCount(), allocations) << "frame " << frame;
    }
    EXPECT_LE(raycasts, 10) << "40 frames of 5 ms";
    EXPECT_GE(raycasts, 8);
    EXPECT_GT(quietFrames, 0);
    EXPECT_TRUE(Log().empty()) << "an idle mouse sends nothing";
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(PointerTest, TheMouseAsATouchKeepsTheTouchRecordsBesideTheirIds)
{
    UICamera* events = UICamera::FindFirstEnabled();
    UICameraTouch* finger = UICamera::GetTouchPointer(2, true);
    MoveMouse(80.0f, 50.0f);
    StepClock(1.10);
    SetLeftButton(true);
    events->PollMouseAsTouch();
    EndInputFrame();
    EXPECT_EQ(UICamera::GetTouchPointer(1, false), UICamera::GetMousePointer(0));
    EXPECT_EQ(UICamera::GetTouchPointer(2, false), finger) << "the record listed before keeps its id";
    StepClock(1.12);
    SetLeftButton(false);
    events->PollMouseAsTouch();
    EXPECT_EQ(Log(), Lines({"A OnPress true", "A OnSelect true", "A OnPress false", "A OnClick"}));
    EXPECT_EQ(UICamera::GetTouchPointer(1, false), nullptr);
    EXPECT_EQ(UICamera::GetTouchPointer(2, false), finger);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(PointerTest, AReleaseBackOnThePressedObjectAfterPassingTheClickDistanceSendsNothingMore)
{
    HoverA(70.0f);
    SetLeftButton(true);
    Frame(1.60);
    MoveMouse(82.0f, 50.0f);
    Frame(1.62);
    MoveMouse(72.0f, 50.0f);
    Frame(1.64);
    Log().clear();
    SetLeftButton(false);
    Frame(1.66);
    EXPECT_EQ(Log(), Lines({"A OnDragOut A", "A OnDragEnd", "A OnPress false", "A OnHover true"}))
        << "no drop on the dragged object itself, and no click once the click distance was passed";
}

TEST_F(PointerTest, AHoldShowsThePressedObjectsTooltipWhenAsked)
{
    UICamera::FindFirstEnabled()->holdShowsTooltip = true;
    HoverA();
    SetLeftButton(true);
    for (double t = 1.60; t < 2.9; t += 0.2)
        Frame(t);
    EXPECT_EQ(UICamera::GetTooltipObject(), a);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "A OnTooltip true"), Log().end());
    SetLeftButton(false);
    Frame(3.0);
}
} // namespace
} // namespace Game
