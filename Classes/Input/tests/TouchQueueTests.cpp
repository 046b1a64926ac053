#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Input/TouchQueue.h"
#include "Classes/Input/tests/InputTestSupport.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Platform/iOS/UIKit/DeviceOrientation.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace touchqueuetests
{
// The game view's four touch callbacks, as the view hands them to the queue.
class QueueResponder : public ios::TouchResponder
{
public:
    void TouchesBegan(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesBegan(t, e); }
    void TouchesMoved(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesMoved(t, e); }
    void TouchesEnded(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesEnded(t, e); }
    void TouchesCancelled(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesCancelled(t, e); }
};

class TouchQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EngineInitTouchInput();
        input.SetTouchTarget(&responder, &gameView, ios::Size{375.0, 667.0});
    }
    void TearDown() override
    {
        EngineRegisterTouchView(&toolbar, kTouchViewUnregistered);
        EngineRegisterTouchView(&gameView, kTouchViewUnregistered);
        EngineShutdownInput();
    }

    void Load(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(input.Parse(script, error)) << error;
    }

    // Delivers the frame's events between frames, then publishes the frame.
    std::vector<TouchValue> Frame(uint64_t frame)
    {
        input.Deliver(frame, 0.1 * static_cast<double>(frame));
        EnginePumpTouches();
        std::vector<TouchValue> touches(GetTouchCount());
        for (uint32_t i = 0; i < touches.size(); i++)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        return touches;
    }

    inputtests::ScopedInputFakes fakes;
    QueueResponder responder;
    ios::ScriptedInput input;
    int gameView = 0;
    int toolbar = 0;
};

TEST_F(TouchQueueTest, ATapBetweenTwoFramesShowsBeganThenEndedThenIsGone)
{
    Load("2 touch 0 began 187.5 166.75\n"
         "2 touch 0 ended 187.5 166.75\n");
    EXPECT_TRUE(Frame(1).empty());

    std::vector<TouchValue> frame2 = Frame(2);
    ASSERT_EQ(1u, frame2.size());
    EXPECT_EQ(kTouchBegan, frame2[0].phase);
    // Points to pixels with the origin at the bottom left.
    EXPECT_FLOAT_EQ(375.0f, frame2[0].positionX);
    EXPECT_FLOAT_EQ(1000.5f, frame2[0].positionY);
    EXPECT_FLOAT_EQ(166.75f, frame2[0].rawPositionY);

    std::vector<TouchValue> frame3 = Frame(3);
    ASSERT_EQ(1u, frame3.size());
    EXPECT_EQ(kTouchEnded, frame3[0].phase);
    EXPECT_EQ(frame2[0].fingerId, frame3[0].fingerId);

    EXPECT_TRUE(Frame(4).empty());
}

TEST_F(TouchQueueTest, AHeldFingerIsStationaryAndTwoMovesInAFrameAddUp)
{
    Load("1 touch 0 began 100 100\n"
         "2 touch 0 moved 110 100\n"
         "2 touch 0 moved 130 100\n"
         "4 touch 0 ended 130 100\n");
    EXPECT_EQ(kTouchBegan, Frame(1)[0].phase);

    const TouchValue moved = Frame(2)[0];
    EXPECT_EQ(kTouchMoved, moved.phase);
    EXPECT_FLOAT_EQ(60.0f, moved.deltaPositionX);
    // Both intervals of the frame: the events of frame 2 both carry 0.2 s, the began 0.1 s.
    EXPECT_FLOAT_EQ(0.1f, moved.timeDelta);

    const TouchValue still = Frame(3)[0];
    EXPECT_EQ(kTouchStationary, still.phase);
    EXPECT_FLOAT_EQ(0.0f, still.deltaPositionX);
    EXPECT_FLOAT_EQ(moved.timeDelta, still.timeDelta);

    EXPECT_EQ(kTouchEnded, Frame(4)[0].phase);
    EXPECT_TRUE(Frame(5).empty());
}

TEST_F(TouchQueueTest, FingerIdsAreSlotsAndThePublishedListHasNoGaps)
{
    Load("1 touch 10 began 10 10\n"
         "1 touch 11 began 20 20\n"
         "1 touch 12 began 30 30\n"
         "2 touch 11 ended 20 20\n"
         "4 touch 13 began 40 40\n");
    std::vector<TouchValue> first = Frame(1);
    ASSERT_EQ(3u, first.size());
    EXPECT_EQ(0, first[0].fingerId);
    EXPECT_EQ(1, first[1].fingerId);
    EXPECT_EQ(2, first[2].fingerId);
    Frame(2);

    // Slot 1 is free: slots 0 and 2 publish as indices 0 and 1.
    std::vector<TouchValue> third = Frame(3);
    ASSERT_EQ(2u, third.size());
    EXPECT_EQ(2, third[1].fingerId);
    TouchValue none;
    EXPECT_FALSE(GetTouch(2, none));

    // A new finger takes the lowest free slot.
    std::vector<TouchValue> fourth = Frame(4);
    ASSERT_EQ(3u, fourth.size());
    EXPECT_EQ(1, fourth[1].fingerId);
    EXPECT_EQ(kTouchBegan, fourth[1].phase);
}

TEST_F(TouchQueueTest, MoreFingersThanSlotsReportOutOfFreeTouchesAndKeepTheHeldOnes)
{
    std::string script;
    for (int finger = 0; finger < 130; finger++)
        script += "1 touch " + std::to_string(finger) + " began 5 5\n";
    Load(script);
    ExpectLoggedLine("Out of free touches!");
    LogCapture log;
    std::vector<TouchValue> touches = Frame(1);
    EXPECT_EQ(kMaxTouchCount, touches.size());
    EXPECT_EQ(2, log.Count("Out of free touches!"));
    EXPECT_EQ(127, touches.back().fingerId);
}

TEST_F(TouchQueueTest, TouchesOnIgnoredViewsNeverShowAndGameViewsMeasureInTheGameView)
{
    Load("1 touch 0 began 100 100\n");
    EngineRegisterTouchView(&gameView, kTouchViewIgnored);
    EXPECT_TRUE(Frame(1).empty());

    EngineInitTouchInput();
    EngineRegisterTouchView(&gameView, kTouchViewGameView);
    auto measuring = std::make_shared<ios::View>(ios::Rect{0.0, 0.0, 750.0, 1334.0});
    fakes.environment.gameView = measuring.get();
    fakes.environment.gameViewBounds = ios::Size{750.0, 1334.0};
    std::vector<TouchValue> touches = Frame(1);
    ASSERT_EQ(1u, touches.size());
    EXPECT_FLOAT_EQ(100.0f, touches[0].positionX);
}

TEST_F(TouchQueueTest, ActiveTouchesLeaveOutEndedAndIndirectOnes)
{
    Load("1 touch 0 began 10 10\n"
         "1 touch 1 began 20 20\n"
         "2 touch 1 ended 20 20\n");
    Frame(1);
    EXPECT_EQ(2u, GetActiveTouchCount());
    Frame(2);
    EXPECT_EQ(2u, GetTouchCount());
    EXPECT_EQ(1u, GetActiveTouchCount());
}

TEST_F(TouchQueueTest, AFingerTheSystemStopsReportingIsCancelledAsStale)
{
    Load("1 touch 0 began 10 10\n");
    Frame(1);
    ExpectLoggedLine("Stale touch detected!");
    LogCapture log;
    // A later event whose all-touches set no longer holds finger 0.
    auto other = std::make_shared<ios::Touch>();
    other->view = &gameView;
    other->viewBounds = ios::Size{375.0, 667.0};
    ios::TouchEvent event;
    event.allTouches = {other};
    EngineTouchesBegan({other}, event);
    EXPECT_TRUE(log.Contains("Stale touch detected!"));
    std::vector<TouchValue> touches = Frame(2);
    ASSERT_EQ(2u, touches.size());
    EXPECT_EQ(kTouchCancelled, touches[0].phase);
    EXPECT_EQ(1u, GetTouchCount() - GetActiveTouchCount());
}

TEST_F(TouchQueueTest, EveryPumpAdvancesTheInputFrameAndSimulatesTheMouse)
{
    const uint32_t before = GetInputFrameCounter();
    Frame(1);
    Frame(2);
    EXPECT_EQ(before + 2, GetInputFrameCounter());
    EXPECT_EQ(2, fakes.devices.mouseSimulations);
}
TEST_F(TouchQueueTest, ShutdownFreesTheSlotsAndStopsOrientationNotifications)
{
    Load("1 touch 0 began 10 10\n");
    Frame(1);
    ios::BeginGeneratingDeviceOrientationNotifications();
    EngineShutdownInput();
    EXPECT_EQ(0u, GetTouchCount());
    EXPECT_FALSE(ios::IsGeneratingDeviceOrientationNotifications());
    // Every slot is free again: the next touch starts afresh.
    input.Deliver(1, 0.0);
    EnginePumpTouches();
    EXPECT_EQ(1u, GetTouchCount());
}
} // namespace touchqueuetests
