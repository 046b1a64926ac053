#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "managed/engine/Color.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/InternalCalls/EventCalls.h"
#include "managed/engine/InternalCalls/GUICalls.h"
#include "managed/engine/InternalCalls/GUIClipCalls.h"
#include "managed/engine/InternalCalls/GUILayoutUtilityCalls.h"
#include "managed/engine/InternalCalls/GUISettingsCalls.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/InternalCalls/GUIStyleStateCalls.h"
#include "managed/engine/InternalCalls/GUIUtilityCalls.h"
#include "managed/engine/InternalCalls/RectOffsetCalls.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Rect.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/Vector2.h"

namespace
{
namespace calls = TessalyEngine::InternalCalls;
using TessalyEngine::Event;
using ManagedStyle = TessalyEngine::GUIStyle;
using ManagedOffset = TessalyEngine::RectOffset;

// Display 0's GUI state and the copy buffer start fresh and are left so.
class IMGUIRecordsApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        EngineApiTest::TearDown();
    }
    static void Reset()
    {
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        GetGUIEventProcessor().ClearEventQueue();
        SetGUICopyBuffer(EngineString());
    }
    static GUIState& State() { return GetGUIEventProcessor().GetGUIState(0); }
};

std::string Outcome(const std::function<void()>& call)
{
    return ManagedOutcome(
        [&]
        {
            call();
            return std::string("returned");
        });
}

const ::GUIStyle& RecordOf(ManagedStyle* style)
{
    return *reinterpret_cast<const ::GUIStyle*>(style->m_NativeRecord);
}
} // namespace

// A new event is of the ignored kind until used; it has no command, which reads as "", and its type as a
// control sees it follows its display's state.
TEST_F(IMGUIRecordsApi, EventRecordsReadTheirFieldsThroughTheirDisplaysState)
{
    Event* event = pravix::NewObject<Event>();
    EXPECT_EQ(kEventIgnore, calls::EventGetRawType(event));
    pravix::String* command = calls::EventGetCommandName(event);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(0, command->Length());
    calls::EventUse(event);
    EXPECT_EQ(kEventUsed, calls::EventGetRawType(event));

    reinterpret_cast<InputEvent*>(event->m_NativeRecord)->type = kEventMouseDown;
    calls::EventSetDisplayIndex(event, 3);
    GetGUIEventProcessor().GetGUIState(3).passInput = false;
    EXPECT_EQ(kEventIgnore, calls::EventGetType(event)) << "display 3 passes no input";
    calls::EventSetDisplayIndex(event, 0);
    EXPECT_EQ(kEventMouseDown, calls::EventGetType(event));
    State().hotControl = 7;
    EXPECT_EQ(kEventIgnore, calls::EventGetTypeForControl(event, 6));
    EXPECT_EQ(kEventMouseDown, calls::EventGetTypeForControl(event, 7));
    GetGUIEventProcessor().GetGUIState(3) = GUIState();

    calls::EventCleanup(event);
    EXPECT_EQ(0, event->m_NativeRecord);
    calls::EventCleanup(event);
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { calls::EventGetRawType(event); }));
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([] { calls::EventGetKeyCode(nullptr); }));
}

// Popping takes the oldest queued event into the given one, which then owns a copy of the command name;
// an empty queue leaves the event as it was.
TEST_F(IMGUIRecordsApi, PopEventCopiesTheOldestQueuedEventOrLeavesTheTargetAlone)
{
    Event* event = pravix::NewObject<Event>();
    calls::EventUse(event);
    EXPECT_FALSE(calls::EventPopEvent(event));
    EXPECT_EQ(kEventUsed, calls::EventGetRawType(event));

    {
        InputEvent queued(2);
        queued.type = kEventKeyDown;
        queued.keyCode = 13;
        queued.character = u'x';
        queued.mousePosition = Vector2f(4.0f, 5.0f);
        queued.SetCommandName("Copy");
        GetGUIEventProcessor().GetQueue().Push(queued);
    }
    ASSERT_TRUE(calls::EventPopEvent(event));
    EXPECT_EQ(0u, GetGUIEventProcessor().GetQueue().Size());
    EXPECT_EQ(kEventKeyDown, calls::EventGetRawType(event));
    EXPECT_EQ(13, calls::EventGetKeyCode(event));
    EXPECT_EQ(u'x', calls::EventGetCharacter(event));
    TessalyEngine::Vector2 position;
    calls::EventGetMousePosition(event, &position);
    EXPECT_EQ(4.0f, position.x);
    EXPECT_EQ(5.0f, position.y);
    EXPECT_EQ("Copy", calls::EventGetCommandName(event)->ToUTF8());
    EXPECT_EQ(2, reinterpret_cast<InputEvent*>(event->m_NativeRecord)->displayIndex);
    calls::EventCleanup(event);
}

// A new style reads rich text on, stretching in width only and opaque black text in every state; its states
// and offsets are addressed inside its record, and an index outside them or a missing source is refused.
TEST_F(IMGUIRecordsApi, StyleRecordsStartAsDocumentedAndAddressTheirOwnStatesAndOffsets)
{
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    EXPECT_TRUE(calls::GUIStyleGetRichText(style));
    EXPECT_TRUE(calls::GUIStyleGetStretchWidth(style));
    EXPECT_FALSE(calls::GUIStyleGetStretchHeight(style));
    EXPECT_FALSE(calls::GUIStyleGetWordWrap(style));
    EXPECT_EQ("", calls::GUIStyleGetName(style)->ToUTF8());
    for (int32_t i = 0; i < 8; i++)
    {
        intptr_t state = 0;
        calls::GUIStyleGetStyleStatePtr(style, i, &state);
        ASSERT_GE(state, style->m_NativeRecord);
        ASSERT_LT(state, style->m_NativeRecord + static_cast<intptr_t>(sizeof(::GUIStyle)));
        const auto& read = *reinterpret_cast<const ::GUIStyleState*>(state);
        EXPECT_EQ(0, read.m_Background) << i;
        EXPECT_EQ(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), read.m_TextColor) << i;
    }
    intptr_t hover = 0;
    calls::GUIStyleGetStyleStatePtr(style, 1, &hover);
    EXPECT_EQ(reinterpret_cast<intptr_t>(&RecordOf(style).m_Hover), hover);
    intptr_t padding = 0;
    calls::GUIStyleGetRectOffsetPtr(style, 2, &padding);
    EXPECT_EQ(reinterpret_cast<intptr_t>(&RecordOf(style).m_Padding), padding);

    TessalyEngine::GUIStyleState* state = pravix::NewObject<TessalyEngine::GUIStyleState>();
    TessalyEngine::Color red(1.0f, 0.0f, 0.0f, 0.5f);
    calls::GUIStyleStateSetTextColor(state, &red);
    calls::GUIStyleAssignStyleState(style, 7, state->m_NativeRecord);
    EXPECT_EQ(ColorRGBAf(1.0f, 0.0f, 0.0f, 0.5f), RecordOf(style).m_OnFocused.m_TextColor);
    EXPECT_EQ(nullptr, calls::GUIStyleStateGetBackgroundInternal(state));
    ManagedOffset* offset = pravix::NewObject<ManagedOffset>();
    calls::RectOffsetSetTop(offset, 9);
    calls::GUIStyleAssignRectOffset(style, 3, offset->m_NativeRecord);
    EXPECT_EQ(9, RecordOf(style).m_Overflow.m_Top);

    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* outcome;
    };
    const char* const badIndex = "ArgumentException: GUIStyle";
    const Case cases[] = {
        {"state 8", [&] { calls::GUIStyleGetStyleStatePtr(style, 8, &hover); }, badIndex},
        {"state -1", [&] { calls::GUIStyleAssignStyleState(style, -1, state->m_NativeRecord); }, badIndex},
        {"offset 4", [&] { calls::GUIStyleGetRectOffsetPtr(style, 4, &padding); }, badIndex},
        {"offset -1", [&] { calls::GUIStyleAssignRectOffset(style, -1, offset->m_NativeRecord); }, badIndex},
        {"no source state", [&] { calls::GUIStyleAssignStyleState(style, 0, 0); }, "NullReferenceException: GetRef"},
        {"no source offset", [&] { calls::GUIStyleAssignRectOffset(style, 0, 0); }, "NullReferenceException: GetRef"},
        {"no style", [&] { calls::GUIStyleGetStyleStatePtr(nullptr, 0, &hover); }, "NullReferenceException: GetRef"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0u, Outcome(c.call).rfind(c.outcome, 0)) << Outcome(c.call);
    }
    calls::GUIStyleStateCleanup(state);
    calls::RectOffsetCleanup(offset);
    calls::GUIStyleCleanup(style);
}

// Every setter reads back through its getter; the flags as plain truth values.
TEST_F(IMGUIRecordsApi, StyleAccessorsReadBackWhatWasSet)
{
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    calls::GUIStyleSetName(style, pravix::Str("button"));
    calls::GUIStyleSetWordWrap(style, true);
    calls::GUIStyleSetRichText(style, false);
    calls::GUIStyleSetStretchHeight(style, true);
    calls::GUIStyleSetImagePosition(style, 2);
    calls::GUIStyleSetAlignment(style, 4);
    calls::GUIStyleSetClipping(style, 1);
    calls::GUIStyleSetFontSize(style, 14);
    calls::GUIStyleSetFontStyle(style, 3);
    calls::GUIStyleSetFixedWidth(style, 30.0f);
    calls::GUIStyleSetFixedHeight(style, 12.5f);
    TessalyEngine::Vector2 content(1.0f, 2.0f);
    TessalyEngine::Vector2 clip(3.0f, 4.0f);
    calls::GUIStyleSetContentOffset(style, &content);
    calls::GUIStyleSetClipOffset(style, &clip);
    calls::GUIStyleSetFontInternal(style, nullptr);

    EXPECT_EQ("button", calls::GUIStyleGetName(style)->ToUTF8());
    EXPECT_EQ(1, RecordOf(style).m_WordWrap);
    EXPECT_TRUE(calls::GUIStyleGetWordWrap(style));
    EXPECT_FALSE(calls::GUIStyleGetRichText(style));
    EXPECT_TRUE(calls::GUIStyleGetStretchHeight(style));
    EXPECT_EQ(2, calls::GUIStyleGetImagePosition(style));
    EXPECT_EQ(4, calls::GUIStyleGetAlignment(style));
    EXPECT_EQ(1, calls::GUIStyleGetClipping(style));
    EXPECT_EQ(14, calls::GUIStyleGetFontSize(style));
    EXPECT_EQ(3, calls::GUIStyleGetFontStyle(style));
    EXPECT_EQ(30.0f, calls::GUIStyleGetFixedWidth(style));
    EXPECT_EQ(12.5f, calls::GUIStyleGetFixedHeight(style));
    TessalyEngine::Vector2 read;
    calls::GUIStyleGetContentOffset(style, &read);
    EXPECT_EQ(2.0f, read.y);
    calls::GUIStyleGetClipOffset(style, &read);
    EXPECT_EQ(3.0f, read.x);
    EXPECT_EQ(nullptr, calls::GUIStyleGetFontInternal(style));

    // A copy is a record of its own with the same values.
    ManagedStyle* copy = pravix::NewObject<ManagedStyle>();
    calls::GUIStyleCleanup(copy);
    calls::GUIStyleInitCopy(copy, style);
    EXPECT_NE(copy->m_NativeRecord, style->m_NativeRecord);
    EXPECT_EQ("button", calls::GUIStyleGetName(copy)->ToUTF8());
    EXPECT_EQ(12.5f, calls::GUIStyleGetFixedHeight(copy));

    ManagedStyle* empty = pravix::NewObject<ManagedStyle>();
    calls::GUIStyleCleanup(empty);
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { calls::GUIStyleInitCopy(empty, nullptr); }));
    EXPECT_EQ(0, empty->m_NativeRecord);
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { calls::GUIStyleInitCopy(empty, empty); }));
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { calls::GUIStyleGetFixedWidth(empty); }));
    calls::GUIStyleCleanup(empty);
    calls::GUIStyleCleanup(copy);
    calls::GUIStyleCleanup(style);
}

// A standalone offset starts at 0 without a source style; a style's own offset writes into the style's
// record and its finaliser leaves that record to the style.
TEST_F(IMGUIRecordsApi, RectOffsetsAreStandaloneOrInsideTheirStyle)
{
    ManagedOffset* standalone = pravix::NewObject<ManagedOffset>();
    EXPECT_EQ(nullptr, standalone->m_SourceStyle.Get());
    EXPECT_EQ(0, standalone->GetLeft() + standalone->GetRight() + standalone->GetTop() + standalone->GetBottom());
    standalone->SetLeft(3);
    standalone->SetRight(4);
    standalone->SetTop(5);
    standalone->SetBottom(-1);
    EXPECT_EQ(7, standalone->GetHorizontal());
    EXPECT_EQ(4, standalone->GetVertical());
    standalone->Finalize();
    EXPECT_EQ(0, standalone->m_NativeRecord);
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { standalone->GetLeft(); }));

    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    ManagedOffset* padding = style->GetPadding();
    EXPECT_EQ(padding, style->GetPadding());
    EXPECT_EQ(style, padding->m_SourceStyle.Get());
    padding->SetLeft(6);
    EXPECT_EQ(6, RecordOf(style).m_Padding.m_Left);
    const intptr_t inside = padding->m_NativeRecord;
    padding->Finalize();
    EXPECT_EQ(inside, padding->m_NativeRecord) << "the style's record is not the offset's to free";
    style->GetMargin()->SetRight(2);
    EXPECT_EQ(2, RecordOf(style).m_Margin.m_Right);
    calls::GUIStyleCleanup(style);
}

// Calls on the GUI state of the running display: colour, changed flag, hot and keyboard control, control
// ids, windows, tooltip, and the values that are the same everywhere.
TEST_F(IMGUIRecordsApi, StateCallsReadAndWriteTheCurrentDisplaysState)
{
    TessalyEngine::Color color(0.25f, 0.5f, 0.75f, 1.0f);
    calls::GUISetColor(&color);
    EXPECT_EQ(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), State().color);
    calls::GUISetChanged(true);
    EXPECT_TRUE(State().changed);
    calls::GUIUtilitySetHotControl(5);
    EXPECT_EQ(5, calls::GUIUtilityGetHotControl());
    State().keyboardControl = 4;
    State().guiDepth = 2;
    EXPECT_EQ(4, calls::GUIUtilityGetKeyboardControl());
    EXPECT_EQ(2, calls::GUIUtilityGetGUIDepth());
    EXPECT_EQ(1.0f, calls::GUIUtilityGetPixelsPerPoint());
    EXPECT_TRUE(calls::GUIGetUsePageScrollbars());
    EXPECT_EQ(2.0f, calls::GUISettingsGetCursorFlashSpeed());
    EXPECT_EQ(2.0f, calls::GUISettingsGetCursorFlashSpeed());
    State().cursorFlashOffset = 1.5f;
    EXPECT_EQ(1.5f, calls::GUIStyleGetCursorFlashOffset());

    InputEvent event;
    State().BeginEvent(event, Rectf(0.0f, 0.0f, 100.0f, 100.0f));
    TessalyEngine::Rect area(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(1, calls::GUIUtilityGetControlID(2001146706, 2));
    EXPECT_EQ(2, calls::GUIUtilityGetNextControlIDForRect(0, 1, &area));
    State().EndEvent();

    TessalyEngine::Rect window(9.0f, 9.0f, 9.0f, 9.0f);
    calls::GUILayoutUtilityGetWindowRect(3, &window);
    EXPECT_EQ(9.0f, window.x) << "an unknown window leaves the rectangle";
    calls::GUILayoutUtilityMoveWindow(3, &area);
    calls::GUILayoutUtilityGetWindowRect(3, &window);
    EXPECT_EQ(4.0f, window.height);

    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    calls::GUIStyleSetMouseTooltip(style, pravix::Str("Tip"), &area);
    EXPECT_EQ(u"Tip", State().mouseTooltip);
    EXPECT_EQ(3.0f, State().mouseTooltipRect.width);
    EXPECT_EQ("NullReferenceException: GetRef",
              Outcome([&] { calls::GUIStyleSetMouseTooltip(nullptr, pravix::Str("x"), &area); }));
    calls::GUIStyleCleanup(style);
}

// The copy buffer is one engine string for the process; a null string clears it.
TEST_F(IMGUIRecordsApi, TheCopyBufferIsSharedByTheProcess)
{
    EXPECT_EQ("", calls::GUIUtilityGetSystemCopyBuffer()->ToUTF8());
    calls::GUIUtilitySetSystemCopyBuffer(pravix::Str("grün"));
    EXPECT_EQ("grün", std::string(GetGUICopyBuffer().c_str()));
    EXPECT_EQ("grün", calls::GUIUtilityGetSystemCopyBuffer()->ToUTF8());
    calls::GUIUtilitySetSystemCopyBuffer(nullptr);
    EXPECT_EQ(0, calls::GUIUtilityGetSystemCopyBuffer()->Length());
}

// Each misuse of the clip stack is reported once for its cause.
TEST_F(IMGUIRecordsApi, ClipMisuseIsReportedOncePerCause)
{
    ExpectLoggedLine("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
    ExpectLoggedLine("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    ExpectLoggedLine("GUIClip pushing empty stack not allowed.");
    ExpectLoggedLine("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                     "scale by 0 on Z-axis?");
    ExpectLoggedLine("Invalid GUIClip stack popping");
    TessalyEngine::Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    TessalyEngine::Vector2 zero;
    struct Case
    {
        const char* message;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"GUIClip pushing empty stack not allowed.", [&] { calls::GUIClipPush(&rect, &zero, &zero, false); }},
        {"Invalid GUIClip stack popping",
         [&]
         {
             InputEvent event;
             State().BeginEvent(event, Rectf(0.0f, 0.0f, 50.0f, 50.0f));
             calls::GUIClipPop();
             State().EndEvent();
         }},
        {"You are pushing more GUIClips than you are popping",
         [&]
         {
             InputEvent event;
             State().BeginEvent(event, Rectf(0.0f, 0.0f, 50.0f, 50.0f));
             calls::GUIClipPush(&rect, &zero, &zero, false);
             State().EndEvent();
         }},
        {"You are popping more GUIClips than you are pushing",
         [&]
         {
             InputEvent event;
             State().BeginEvent(event, Rectf(0.0f, 0.0f, 50.0f, 50.0f));
             calls::GUIClipPop();
             State().EndEvent();
         }},
        {"Ignoring invalid matrix",
         [&]
         {
             TessalyEngine::Matrix4x4 singular{};
             calls::GUIClipSetMatrix(&singular);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        c.run();
        EXPECT_EQ(1, log.Count(c.message));
    }
    TessalyEngine::Matrix4x4 scale = TessalyEngine::Matrix4x4::IdentityMatrix();
    scale.m00 = 2.0f;
    calls::GUIClipSetMatrix(&scale);
    EXPECT_EQ(2.0f, State().GetClipStack().GetMatrix().Get(0, 0));
}

// Fonts and backgrounds are kept by instance id and read back as their managed objects, by either lookup;
// none, or a destroyed one, reads as null.
TEST_F(IMGUIRecordsApi, FontsAndBackgroundsReadBackAsTheirManagedObjects)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    pravix::Object* managedFont = static_cast<pravix::Object*>(GetOrCreateManagedWrapper(font.get()));
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    calls::GUIStyleSetFontInternal(style, managedFont);
    EXPECT_EQ(font->GetInstanceID(), RecordOf(style).m_Font);
    EXPECT_EQ(managedFont, calls::GUIStyleGetFontInternal(style));
    EXPECT_EQ(managedFont, calls::GUIStyleGetFontInternalDuringLoadingThread(style));

    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    TessalyEngine::GUIStyleState* state = pravix::NewObject<TessalyEngine::GUIStyleState>();
    EXPECT_EQ(nullptr, calls::GUIStyleStateGetBackgroundInternalFromDeserialization(state));
    reinterpret_cast<::GUIStyleState*>(state->m_NativeRecord)->m_Background = texture->GetInstanceID();
    pravix::Object* managedTexture = calls::GUIStyleStateGetBackgroundInternal(state);
    ASSERT_NE(nullptr, managedTexture);
    EXPECT_EQ(texture, ManagedObjectGetNative(managedTexture));
    EXPECT_EQ(managedTexture, calls::GUIStyleStateGetBackgroundInternalFromDeserialization(state));
    Object::DestroyAndFree(texture);
    EXPECT_EQ(nullptr, calls::GUIStyleStateGetBackgroundInternal(state));

    font.reset();
    EXPECT_EQ(nullptr, calls::GUIStyleGetFontInternal(style));
    calls::GUIStyleSetFontInternal(style, managedFont);
    EXPECT_EQ(0, RecordOf(style).m_Font) << "a destroyed font is none";
    calls::GUIStyleStateCleanup(state);
    calls::GUIStyleCleanup(style);
}
