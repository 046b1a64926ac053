#include <gtest/gtest.h>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
const Rectf kDisplay(0.0f, 0.0f, 800.0f, 600.0f);

// A pass of a display's state over a mouse event at (150, 130) of the display.
class GUIClipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        event.type = kEventMouseDown;
        event.mousePosition = Vector2f(150.0f, 130.0f);
        state.BeginEvent(event, kDisplay);
    }

    GUIState state;
    InputEvent event;
};

TEST_F(GUIClipTest, NestedClipsCutTheVisibleAreaAndCarryTheMouseIntoTheirCoordinates)
{
    const struct
    {
        const char* what;
        Rectf rect;
        Vector2f scroll;
        bool resetOffset;
        Rectf visible;
        Vector2f mouse;
    } pushes[] = {
        {"a panel", {100, 100, 200, 200}, {0, 0}, false, {100, 100, 200, 200}, {50, 30}},
        {"a scrolled view inside it, cut at the panel's edge",
         {50, 50, 300, 300},
         {-20, -10},
         false,
         {150, 150, 150, 150},
         {20, -10}},
        {"a rectangle in display coordinates outside the view shows nothing",
         {700, 500, 50, 50},
         {0, 0},
         true,
         {700, 500, 0, 0},
         {-550, -370}},
    };
    for (const auto& push : pushes)
    {
        SCOPED_TRACE(push.what);
        state.PushClip(push.rect, push.scroll, Vector2f(0.0f, 0.0f), push.resetOffset);
        const GUIClip* top = state.GetClipStack().GetTopClip();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->visibleRect, push.visible);
        EXPECT_EQ(event.mousePosition, push.mouse);
        EXPECT_EQ(state.GetClipStack().Unclip(event.mousePosition), Vector2f(150.0f, 130.0f));
    }
    state.PopClip();
    state.PopClip();
    EXPECT_EQ(event.mousePosition, Vector2f(50.0f, 30.0f)) << "popping goes back to the panel's coordinates";
    state.PopClip();
    EXPECT_EQ(event.mousePosition, Vector2f(150.0f, 130.0f));
    LogCapture log;
    state.EndEvent();
    EXPECT_EQ(log.Count("GUI Error"), 0) << "a balanced pass reports nothing";
    EXPECT_EQ(state.GetClipStack().GetTopClip(), nullptr);
}

TEST_F(GUIClipTest, UnbalancedClipsAreReportedAndTheEventLeavesInDisplayCoordinates)
{
    LogCapture log;
    state.PushClip(Rectf(100, 100, 200, 200), Vector2f(0, 0), Vector2f(0, 0), false);
    state.EndEvent();
    EXPECT_EQ(log.Count("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"),
              1);
    EXPECT_EQ(event.mousePosition, Vector2f(150.0f, 130.0f));
    EXPECT_EQ(state.GetCurrentEvent(), nullptr);

    state.BeginEvent(event, kDisplay);
    state.PopClip();
    EXPECT_EQ(log.Count("Invalid GUIClip stack popping"), 1);
    ASSERT_NE(state.GetClipStack().GetTopClip(), nullptr) << "the display's clip stays";
    EXPECT_EQ(state.GetClipStack().GetTopClip()->visibleRect, kDisplay);
    state.EndEvent();
    EXPECT_EQ(log.Count("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)"),
              1);

    // Outside a pass there is no stack to push onto.
    state.PushClip(Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(log.Count("GUIClip pushing empty stack not allowed."), 1);
    EXPECT_EQ(state.GetClipStack().GetTopClip(), nullptr);
}

TEST_F(GUIClipTest, AMatrixWithoutAnInverseIsRefused)
{
    Matrix4x4f scaled;
    scaled.MakeScale(Vector3f(2.0f, 2.0f, 1.0f));
    EXPECT_TRUE(state.SetMatrix(scaled));
    Matrix4x4f flat;
    flat.MakeScale(Vector3f(1.0f, 1.0f, 0.0f));
    LogCapture log;
    EXPECT_FALSE(state.SetMatrix(flat));
    EXPECT_EQ(log.Count("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                        "scale by 0 on Z-axis?"),
              1);
    EXPECT_TRUE(state.GetClipStack().GetMatrix().ApproximatelyEqual(scaled, 0.0f));
    state.EndEvent();
}
} // namespace
