#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/IMGUI/Events/tests/TestGUIBehaviour.h"

namespace
{
// One character per event type 0 to 16: 's' the type stays, 'i' it reads as ignored (11).
void ExpectPresentation(const std::string& expected, const auto& present)
{
    ASSERT_EQ(expected.size(), 17u);
    for (int32_t type = 0; type <= 16; ++type)
    {
        InputEvent event;
        event.type = type;
        EXPECT_EQ(present(event), expected[static_cast<size_t>(type)] == 's' ? type : kEventIgnore) << "type " << type;
    }
}

TEST(GUIStateTest, EventTypeAsTheStatePresentsIt)
{
    const struct
    {
        bool enabled;
        bool passInput;
        const char* expected;
    } cases[] = {
        {false, false, "iiiiiiissiiisiiii"},
        {false, true, "iiiiiiissiiisiiii"},
        {true, false, "iisssssssiisssssi"},
        {true, true, "sssssssssssssssss"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " pass input " << c.passInput);
        GUIState state;
        state.enabled = c.enabled;
        state.passInput = c.passInput;
        ExpectPresentation(c.expected, [&](const InputEvent& event) { return state.GetEventType(event); });
        // Without a hot control every control sees what the state shows.
        state.keyboardControl = 6;
        ExpectPresentation(c.expected, [&](const InputEvent& event) { return state.GetEventType(event, 7); });
    }
}

TEST(GUIStateTest, EventTypeForAControlWhileAnotherIsHot)
{
    const struct
    {
        bool enabled;
        bool passInput;
        int32_t control;
        const char* expected;
    } cases[] = {
        {true, true, 5, "sssssssssssssssss"},   {true, true, 6, "iiiisssssssssssss"},
        {true, true, 7, "iiiisssssssssssss"},   {true, false, 5, "sssssssssssssssss"},
        {true, false, 6, "iiiisssssssssssss"},  {true, false, 7, "iiiiiiissssssssss"},
        {false, true, 5, "iiiiiiissssssssss"},  {false, true, 6, "iiiiiiissssssssss"},
        {false, false, 7, "iiiiiiissssssssss"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " pass input " << c.passInput << " control "
                                        << c.control);
        GUIState state;
        state.enabled = c.enabled;
        state.passInput = c.passInput;
        state.hotControl = 5;
        state.keyboardControl = 6;
        ExpectPresentation(c.expected, [&](const InputEvent& event) { return state.GetEventType(event, c.control); });
    }
}

TEST(GUIStateTest, WindowsKeepTheRectangleTheyWereMovedTo)
{
    GUIState state;
    Rectf rect(1, 2, 3, 4);
    EXPECT_FALSE(state.GetWindowRect(7, rect));
    EXPECT_EQ(rect, Rectf(1, 2, 3, 4)) << "untouched for an unknown window";
    state.MoveWindow(7, Rectf(10, 20, 300, 200));
    state.MoveWindow(8, Rectf(0, 0, 50, 50));
    state.MoveWindow(7, Rectf(15, 25, 310, 210));
    ASSERT_TRUE(state.GetWindowRect(7, rect));
    EXPECT_EQ(rect, Rectf(15, 25, 310, 210));
    ASSERT_TRUE(state.GetWindowRect(8, rect));
    EXPECT_EQ(rect, Rectf(0, 0, 50, 50));
}

// Each event asks the hints of a string (one character a hint) and gets ids; the display remembers them.
std::vector<int32_t> AskHints(GUIState& state, int32_t type, const std::string& hints)
{
    InputEvent event;
    event.type = type;
    state.BeginEvent(event, Rectf(0, 0, 100, 100));
    std::vector<int32_t> ids;
    for (char hint : hints)
        ids.push_back(state.GetControlID(hint));
    state.EndEvent();
    return ids;
}

TEST(GUIStateTest, ControlIdsFollowTheirHintsFromEventToEvent)
{
    const struct
    {
        const char* name;
        int32_t secondType;
        const char* second;
        std::vector<int32_t> secondIds;
        // A press asking "abc" after the second event: a control a layout forgot is new again.
        std::vector<int32_t> thirdIds;
    } cases[] = {
        {"the same controls", kEventMouseDown, "abc", {1, 2, 3}, {1, 2, 3}},
        {"the first one missing", kEventMouseDown, "bc", {2, 3}, {1, 2, 3}},
        {"one of another kind between", kEventRepaint, "axbc", {1, 4, 2, 3}, {1, 2, 3}},
        {"a layout without the first", kEventLayout, "bc", {2, 3}, {4, 2, 3}},
        {"a layout without the last", kEventLayout, "ab", {1, 2}, {1, 2, 4}},
        {"a hint asked twice", kEventMouseUp, "aabc", {1, 4, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUIState state;
        EXPECT_EQ(AskHints(state, kEventLayout, "abc"), (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(AskHints(state, c.secondType, c.second), c.secondIds);
        EXPECT_EQ(AskHints(state, kEventMouseDown, "abc"), c.thirdIds);
    }
}

// A script's record handed over during a pass shows the pass's event, and what the script does to it
// comes back to that event; outside a pass the record is just made current.
TEST(GUIStateTest, AScriptsRecordStandsInForThePassEvent)
{
    GUIState state;
    InputEvent press;
    press.type = kEventMouseDown;
    press.mousePosition = Vector2f(4, 5);
    InputEvent script;
    state.BeginEvent(press, Rectf(0, 0, 100, 100));
    state.SetCurrentEvent(&script);
    EXPECT_EQ(script.type, kEventMouseDown);
    EXPECT_EQ(script.mousePosition, Vector2f(4, 5));
    EXPECT_EQ(state.GetCurrentEvent(), &script);
    script.type = kEventUsed;
    state.TakeBackCurrentEvent();
    EXPECT_EQ(press.type, kEventUsed);
    EXPECT_EQ(state.GetCurrentEvent(), &press);
    state.EndEvent();
    InputEvent alone;
    alone.type = kEventKeyUp;
    state.SetCurrentEvent(&alone);
    EXPECT_EQ(alone.type, kEventKeyUp);
    EXPECT_EQ(state.GetCurrentEvent(), &alone);
}

TEST(GUIStateTest, TheDefaultFontIsNoneOnceClearedOrDestroyed)
{
    TestGUIBehaviour* font = TestGUIBehaviour::Create();
    SetGUIDefaultFont(font);
    EXPECT_EQ(GetGUIDefaultFont(), font);
    SetGUIDefaultFont(nullptr);
    EXPECT_EQ(GetGUIDefaultFont(), nullptr);
    SetGUIDefaultFont(font);
    Object::DestroyAndFree(font);
    EXPECT_EQ(GetGUIDefaultFont(), nullptr);
    SetGUIDefaultFont(nullptr);
}
} // namespace
