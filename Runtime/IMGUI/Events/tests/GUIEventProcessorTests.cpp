#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/IMGUI/Events/GUIEventProcessor.h"
#include "Runtime/IMGUI/Events/tests/TestGUIBehaviour.h"

namespace
{
int s_MouseMoves = 0;
void CountMouseMove()
{
    ++s_MouseMoves;
}

class GUIEventProcessorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_MouseMoves = 0;
        SetGUIMouseMovedNotifier(&CountMouseMove);
    }
    void TearDown() override
    {
        SetGUIMouseMovedNotifier(nullptr);
        for (int32_t id : m_Behaviours)
            Object::DestroyAndFree(InstanceIDToObjectThreadSafe(id, 0));
    }

    // Listed, recording each event it sees as "name:type".
    TestGUIBehaviour& Listen(const std::string& name)
    {
        TestGUIBehaviour* behaviour = TestGUIBehaviour::Create();
        m_Behaviours.push_back(behaviour->GetInstanceID());
        behaviour->handler = [this, name](TestGUIBehaviour&, InputEvent& event)
        { seen.push_back(name + ":" + std::to_string(event.type)); };
        processor.AddGUIBehaviour(behaviour->node);
        return *behaviour;
    }
    void Queue(int32_t type)
    {
        InputEvent event;
        event.type = type;
        processor.GetQueue().Push(event);
    }

    GUIEventProcessor processor;
    std::vector<std::string> seen;

private:
    std::vector<int32_t> m_Behaviours;
};

TEST_F(GUIEventProcessorTest, EachEventOldestFirstRunsThroughEveryListedBehaviourInJoiningOrder)
{
    Listen("a");
    TestGUIBehaviour& b = Listen("b");
    Listen("c");
    // Joining again moves a behaviour to the end.
    processor.AddGUIBehaviour(b.node);
    Queue(kEventKeyDown);
    Queue(kEventRepaint);
    processor.ProcessEventQueue();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:4", "c:4", "b:4", "a:7", "c:7", "b:7"}));
    EXPECT_EQ(processor.GetQueue().Size(), 0u);
}

// A display's drawing is a layout event and a repaint of that display, with the pointer where the
// display's last mouse event left it; key events do not move it.
TEST_F(GUIEventProcessorTest, RepaintingADisplayLaysOutThenRepaintsWhereThePointerWas)
{
    TestGUIBehaviour& listener = Listen("a");
    std::vector<std::string> where;
    listener.handler = [&](TestGUIBehaviour&, InputEvent& event)
    {
        where.push_back(std::to_string(event.type) + "@" + std::to_string(int(event.mousePosition.x)) + "," +
                        std::to_string(int(event.mousePosition.y)) + "/" + std::to_string(event.displayIndex));
    };
    InputEvent drag(1);
    drag.type = kEventMouseDrag;
    drag.mousePosition = Vector2f(5.0f, 6.0f);
    processor.GetQueue().Push(drag);
    InputEvent key(1);
    key.type = kEventKeyDown;
    key.mousePosition = Vector2f(50.0f, 60.0f);
    processor.GetQueue().Push(key);
    processor.ProcessEventQueue();
    processor.RepaintDisplay(1);
    processor.RepaintDisplay(0);
    EXPECT_EQ(where, (std::vector<std::string>{"3@5,6/1", "4@50,60/1", "8@5,6/1", "7@5,6/1", "8@0,0/0", "7@0,0/0"}));
}

TEST_F(GUIEventProcessorTest, ABehaviourUnlistedOrDestroyedByAnEarlierOnGUIMissesTheRestOfTheEvent)
{
    TestGUIBehaviour& first = Listen("first");
    TestGUIBehaviour& disabled = Listen("disabled");
    TestGUIBehaviour& destroyed = Listen("destroyed");
    Listen("last");
    const int32_t destroyedID = destroyed.GetInstanceID();
    first.handler = [&](TestGUIBehaviour&, InputEvent& event)
    {
        seen.push_back("first:" + std::to_string(event.type));
        if (event.type == kEventKeyDown)
        {
            disabled.node.Unlink();
            Object::DestroyAndFree(InstanceIDToObjectThreadSafe(destroyedID, 0));
        }
    };
    Queue(kEventKeyDown);
    Queue(kEventRepaint);
    processor.ProcessEventQueue();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:4", "last:4", "first:7", "last:7"}));
}

TEST_F(GUIEventProcessorTest, OnlyAMousePressOrReleaseAHandlerUsedTellsThatTheMouseMoved)
{
    TestGUIBehaviour& user = Listen("user");
    user.handler = [](TestGUIBehaviour&, InputEvent& event)
    {
        if (event.type != kEventMouseMove && event.modifiers == 1)
            event.type = kEventUsed;
    };
    struct Case
    {
        int32_t type;
        bool used;
        int moves;
    };
    for (const Case& c : {Case{kEventMouseDown, true, 1}, Case{kEventMouseUp, true, 1}, Case{kEventMouseDown, false, 0},
                          Case{kEventKeyDown, true, 0}, Case{kEventMouseDrag, true, 0}})
    {
        SCOPED_TRACE(c.type);
        s_MouseMoves = 0;
        InputEvent event;
        event.type = c.type;
        event.modifiers = c.used ? 1 : 0;
        processor.GetQueue().Push(event);
        processor.ProcessEventQueue();
        EXPECT_EQ(s_MouseMoves, c.moves);
    }
}

// Each behaviour asks two control ids per event: the ids count on over the behaviours of one event and
// start again with the next, so a control made hot by a press is the one its release reaches.
TEST_F(GUIEventProcessorTest, ControlIdsStayWithTheirControlsFromEventToEventOfOneDisplay)
{
    std::vector<GUIState*> states;
    const auto twoControls = [&](const std::string& name, bool takesHot)
    {
        return [&, name, takesHot](TestGUIBehaviour&, InputEvent& event)
        {
            GUIState* state = processor.GetCurrentGUIState();
            ASSERT_NE(state, nullptr);
            states.push_back(state);
            const int32_t first = state->GetControlID(1);
            const int32_t second = state->GetControlID(2);
            seen.push_back(name + std::to_string(first) + ":" + std::to_string(state->GetEventType(event, first)) +
                           "," + std::to_string(second) + ":" + std::to_string(state->GetEventType(event, second)));
            if (takesHot && event.type == kEventMouseDown)
                state->hotControl = second;
        };
    };
    Listen("a").handler = twoControls("a", false);
    Listen("b").handler = twoControls("b", true);
    Queue(kEventMouseDown);
    Queue(kEventMouseUp);
    InputEvent second(1);
    second.type = kEventMouseUp;
    processor.GetQueue().Push(second);
    processor.ProcessEventQueue();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"a1:0,2:0", "b3:0,4:0", "a1:11,2:11", "b3:11,4:1", "a1:1,2:1", "b3:1,4:1"}));
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0], &processor.GetGUIState(0));
    EXPECT_EQ(states[4], &processor.GetGUIState(1)) << "the second display's event has a state of its own";
    EXPECT_EQ(processor.GetGUIState(0).hotControl, 4);
    EXPECT_EQ(processor.GetGUIState(1).hotControl, 0);
    EXPECT_EQ(processor.GetCurrentGUIState(), nullptr);
}
} // namespace

// The pointer read once a frame becomes a press, drags while held and moving, the release where it was
// let go, and moves while free; a frame that changes nothing queues nothing.
TEST_F(GUIEventProcessorTest, ThePointerBecomesMouseEvents)
{
    struct Frame
    {
        bool held;
        float x;
        const char* queued;
    };
    const Frame frames[] = {
        {false, 10, ""},       {true, 10, "0@10"}, {true, 10, ""},        {true, 25, "3@25+15"},
        {false, 25, "1@25+0"}, {false, 25, ""},    {false, 30, "2@30+5"},
    };
    for (const Frame& f : frames)
    {
        processor.QueuePointer(f.held, Vector2f(f.x, 7.0f));
        std::string queued;
        InputEvent event;
        while (processor.GetQueue().Pop(event))
        {
            queued += std::to_string(event.type) + "@" + std::to_string(int(event.mousePosition.x));
            if (event.type != kEventMouseDown)
                queued += "+" + std::to_string(int(event.delta.x));
            EXPECT_EQ(7.0f, event.mousePosition.y);
        }
        EXPECT_EQ(f.queued, queued) << "held " << f.held << " at " << f.x;
    }
}
