#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Event.h"

namespace
{
using TessalyEngine::Event;

class GUIEventApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        GetGUIEventProcessor().ClearEventQueue();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        EngineApiTest::TearDown();
    }
};

InputEvent& RecordOf(Event* event)
{
    return *reinterpret_cast<InputEvent*>(event->m_NativeRecord);
}

Event* Made(int32_t type, int32_t modifiers, uint16_t keyCode, Vector2f position = Vector2f(0.0f, 0.0f))
{
    Event* event = pravix::NewObject<Event>();
    InputEvent& record = RecordOf(event);
    record.type = type;
    record.modifiers = modifiers;
    record.keyCode = keyCode;
    record.mousePosition = position;
    return event;
}
} // namespace

// Keys by key code and mouse events by position; the modifier bit 32 never counts; other kinds are
// never equal, not even to themselves as copies.
TEST_F(GUIEventApi, EqualityAndHashFollowTheKindsTheyCompare)
{
    const struct
    {
        const char* name;
        Event* a;
        Event* b;
        bool equal;
    } cases[] = {
        {"keys differing in modifier 32", Made(kEventKeyDown, 0, 65), Made(kEventKeyDown, 32, 65), true},
        {"keys differing in modifier 1", Made(kEventKeyDown, 0, 65), Made(kEventKeyDown, 1, 65), false},
        {"keys of two codes", Made(kEventKeyDown, 0, 65), Made(kEventKeyDown, 0, 66), false},
        {"a key down and up", Made(kEventKeyDown, 0, 65), Made(kEventKeyUp, 0, 65), false},
        {"presses at one point", Made(kEventMouseDown, 2, 0, Vector2f(3.0f, 4.0f)),
         Made(kEventMouseDown, 2, 0, Vector2f(3.0f, 4.0f)), true},
        {"presses at two points", Made(kEventMouseDown, 0, 0, Vector2f(3.0f, 4.0f)),
         Made(kEventMouseDown, 0, 0, Vector2f(3.0f, 4.5f)), false},
        {"two repaints", Made(kEventRepaint, 0, 0), Made(kEventRepaint, 0, 0), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.equal, c.a->Equals(c.b));
        if (c.equal)
        {
            EXPECT_EQ(c.a->GetHashCode() & ~32, c.b->GetHashCode() & ~32);
        }
    }
    Event* repaint = Made(kEventRepaint, 0, 0);
    EXPECT_TRUE(repaint->Equals(repaint));
    EXPECT_FALSE(repaint->Equals(nullptr));
    EXPECT_FALSE(repaint->Equals(pravix::Str("Event")));
    // A key's hash takes the low 16 bits of its code; every other kind but mouse starts from 1.
    Event* key = Made(kEventKeyDown, 4, 0);
    RecordOf(key).keyCode = 0x41;
    EXPECT_EQ(0x41 * 37 | 4, key->GetHashCode());
    EXPECT_EQ(37 | 2, Made(kEventRepaint, 2, 0)->GetHashCode());
}

// The master event is made once and made current for each GUI event's display; scripts' events are
// their own.
TEST_F(GUIEventApi, TheMasterEventBecomesCurrentForEachEvent)
{
    Event::Internal_MakeMasterEventCurrent(1);
    Event* master = Event::GetCurrent();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(1, RecordOf(master).displayIndex);
    EXPECT_EQ(&RecordOf(master), GetGUIEventProcessor().GetGUIState(1).GetCurrentEvent());
    Event::Internal_MakeMasterEventCurrent(0);
    EXPECT_EQ(master, Event::GetCurrent());
    EXPECT_EQ(0, RecordOf(master).displayIndex);
    EXPECT_EQ(&RecordOf(master), GetGUIEventProcessor().GetGUIState(0).GetCurrentEvent());
    GetGUIEventProcessor().GetGUIState(0).SetCurrentEvent(nullptr);
    GetGUIEventProcessor().GetGUIState(1).SetCurrentEvent(nullptr);
    Event* own = pravix::NewObject<Event>(3);
    EXPECT_NE(own, Event::GetCurrent());
    EXPECT_EQ(3, RecordOf(own).displayIndex);
    EXPECT_EQ(TessalyEngine::kGUIEventIgnore, own->GetRawType());
}

// Using a layout or a repaint warns and still uses it; a press is used quietly. The queue is drained by
// popping into a script's own event.
TEST_F(GUIEventApi, UsingAndPoppingEvents)
{
    const struct
    {
        int32_t type;
        int warnings;
    } cases[] = {{kEventLayout, 1}, {kEventRepaint, 1}, {kEventMouseDown, 0}};
    for (const auto& c : cases)
    {
        LogCapture log;
        Event* event = Made(c.type, 0, 0);
        event->Use();
        EXPECT_EQ(TessalyEngine::kGUIEventUsed, event->GetRawType());
        EXPECT_EQ(c.warnings, log.Count("Event.Use() should not be called for events of type"));
    }
    Event* target = Made(kEventKeyUp, 0, 9);
    EXPECT_FALSE(Event::PopEvent(target));
    EXPECT_EQ(TessalyEngine::kGUIEventKeyUp, target->GetRawType());
    InputEvent key;
    key.type = kEventKeyDown;
    key.keyCode = 13;
    key.character = u'\n';
    GetGUIEventProcessor().GetQueue().Push(key);
    ASSERT_TRUE(Event::PopEvent(target));
    EXPECT_TRUE(target->IsKey());
    EXPECT_FALSE(target->IsMouse());
    EXPECT_EQ(13, target->GetKeyCode());
    EXPECT_EQ(u'\n', target->GetCharacter());
    EXPECT_FALSE(Event::PopEvent(target));
}

// Each kind's text names what tells it apart.
TEST_F(GUIEventApi, TheTextFormOfEachKind)
{
    Event* command = Made(kEventExecuteCommand, 0, 0);
    RecordOf(command).SetCommandName("Copy");
    Event* typed = Made(kEventKeyDown, 1, 97);
    RecordOf(typed).character = u'a';
    const struct
    {
        Event* event;
        const char* text;
    } cases[] = {
        {Made(kEventKeyDown, 2, 97), "Event:KeyDown   Modifiers:2   KeyCode:97"},
        {typed, "Event:KeyDown   Character:97   Modifiers:1   KeyCode:97"},
        {Made(kEventMouseUp, 0, 0, Vector2f(1.0f, 2.0f)), "Event:MouseUp   Position:(1.0, 2.0) Modifiers:0"},
        {command, "Event:ExecuteCommand  \"Copy\""},
        {Made(kEventRepaint, 0, 0), "Event: Repaint"},
        {Made(kEventDragPerform, 0, 0), "Event: 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.event->ToString()->ToUTF8());
}

// Every call on an event without a record raises "GetRef".
TEST_F(GUIEventApi, AnEventWithoutARecordRaisesGetRef)
{
    Event* event = Made(kEventRepaint, 0, 0);
    event->Finalize();
    EXPECT_EQ(0, event->m_NativeRecord);
    const auto outcome = [](auto call)
    {
        return ManagedOutcome(
            [&]
            {
                call();
                return std::string("returned");
            });
    };
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { event->GetType(); }));
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { event->GetMousePosition(); }));
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { event->Use(); }));
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { event->SetDisplayIndex(1); }));
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { Event::PopEvent(event); }));
}
