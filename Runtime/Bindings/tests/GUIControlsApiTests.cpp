#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Bindings/GUIBindings.h"
#include "Runtime/Bindings/ManagedGUIContent.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Drawing/GUIControls.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/InternalCalls/GUICalls.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/InternalCalls/GUIUtilityCalls.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture2D.h"

namespace
{
namespace calls = TessalyEngine::InternalCalls;

// Display 0's GUI state starts fresh and is left so; its passes cover a 200 × 200 display.
class GUIControlsApi : public EngineApiTest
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
    static void Reset() { GetGUIEventProcessor().GetGUIState(0) = GUIState(); }
    static GUIState& State() { return GetGUIEventProcessor().GetGUIState(0); }
    intptr_t Style() { return reinterpret_cast<intptr_t>(&m_Style); }

    // One pass of the event through a button at (10, 10, 50, 20), the first control of a fresh state (id 1).
    bool Button(InputEvent& event)
    {
        State().BeginEvent(event, Rectf(0.0f, 0.0f, 200.0f, 200.0f));
        TessalyEngine::Rect rect(10.0f, 10.0f, 50.0f, 20.0f);
        TessalyEngine::GUIContent* content = pravix::NewObject<TessalyEngine::GUIContent>();
        content->SetText(pravix::Str("OK"));
        const bool clicked = calls::GUIDoButton(&rect, content, Style());
        State().EndEvent();
        return clicked;
    }

    GUIStyle m_Style;
};

InputEvent EventAt(int32_t type, float x, float y, uint16_t character = 0)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.character = character;
    return event;
}
} // namespace

// The button's table: pressing takes the mouse, releasing inside while hot clicks, dragging while hot is
// used, a space clicks the control that holds the keyboard, and a repaint only draws.
TEST_F(GUIControlsApi, AButtonClicksOnReleaseInsideOrOnASpaceWithTheKeyboard)
{
    struct Case
    {
        const char* name;
        int32_t type;
        float x;
        uint16_t character;
        int32_t hotBefore;
        int32_t keyboard;
        bool clicked;
        int32_t typeAfter;
        int32_t hotAfter;
        bool changed;
    };
    const Case cases[] = {
        {"press inside", kEventMouseDown, 20.0f, 0, 0, 0, false, kEventUsed, 1, false},
        {"press outside", kEventMouseDown, 80.0f, 0, 0, 0, false, kEventMouseDown, 0, false},
        {"release inside while hot", kEventMouseUp, 20.0f, 0, 1, 0, true, kEventUsed, 0, true},
        {"release outside while hot", kEventMouseUp, 80.0f, 0, 1, 0, false, kEventUsed, 0, false},
        {"release inside while another is hot", kEventMouseUp, 20.0f, 0, 7, 0, false, kEventMouseUp, 7, false},
        {"release inside, nothing hot", kEventMouseUp, 20.0f, 0, 0, 0, false, kEventMouseUp, 0, false},
        {"drag while hot", kEventMouseDrag, 80.0f, 0, 1, 0, false, kEventUsed, 1, false},
        {"drag while not hot", kEventMouseDrag, 20.0f, 0, 0, 0, false, kEventMouseDrag, 0, false},
        {"space with the keyboard", kEventKeyDown, 80.0f, u' ', 0, 1, true, kEventUsed, 0, true},
        {"space without the keyboard", kEventKeyDown, 20.0f, u' ', 0, 2, false, kEventKeyDown, 0, false},
        {"another key with the keyboard", kEventKeyDown, 20.0f, u'a', 0, 1, false, kEventKeyDown, 0, false},
        {"repaint", kEventRepaint, 20.0f, 0, 0, 0, false, kEventRepaint, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        State().hotControl = c.hotBefore;
        State().keyboardControl = c.keyboard;
        InputEvent event = EventAt(c.type, c.x, 15.0f, c.character);
        EXPECT_EQ(c.clicked, Button(event));
        EXPECT_EQ(c.typeAfter, event.type);
        EXPECT_EQ(c.hotAfter, State().hotControl);
        EXPECT_EQ(c.changed, State().changed);
    }

    // A press and a release make one click.
    Reset();
    InputEvent press = EventAt(kEventMouseDown, 30.0f, 20.0f);
    EXPECT_FALSE(Button(press));
    InputEvent release = EventAt(kEventMouseUp, 31.0f, 21.0f);
    EXPECT_TRUE(Button(release));
}

// The button asks with its own hint: after a layout that asked another control first, a press reaching
// only the button makes the id the layout gave to that hint hot.
TEST_F(GUIControlsApi, AButtonKeepsTheIdItsHintHadInTheLayout)
{
    InputEvent layout = EventAt(kEventLayout, 0.0f, 0.0f);
    State().BeginEvent(layout, Rectf(0.0f, 0.0f, 200.0f, 200.0f));
    EXPECT_EQ(1, calls::GUIUtilityGetControlID(5, 2));
    TessalyEngine::Rect area(10.0f, 10.0f, 50.0f, 20.0f);
    EXPECT_EQ(2, calls::GUIUtilityGetNextControlIDForRect(2001146706, 0, &area));
    State().EndEvent();
    InputEvent press = EventAt(kEventMouseDown, 20.0f, 15.0f);
    EXPECT_FALSE(Button(press));
    EXPECT_EQ(2, State().hotControl);
}

// A label draws on repaint alone; there its tooltip becomes the mouse tooltip, placed on the display, only
// while the mouse is over it and inside the clip.
TEST_F(GUIControlsApi, ALabelRegistersItsTooltipUnderTheMouseInsideTheClip)
{
    GUIContent content;
    content.m_Text = u"Name";
    content.m_Tooltip = u"Your name";
    const Rectf label(5.0f, 5.0f, 40.0f, 10.0f);
    struct Case
    {
        const char* name;
        int32_t type;
        float x;
        float y;
        bool registered;
    };
    // The clip starts at (20, 20) and is 30 wide, so the label reaches past it.
    const Case cases[] = {
        {"repaint over the label", kEventRepaint, 30.0f, 30.0f, true},
        {"repaint beside the label", kEventRepaint, 30.0f, 40.0f, false},
        {"repaint over the label past the clip", kEventRepaint, 55.0f, 30.0f, false},
        {"mouse move over the label", kEventMouseMove, 30.0f, 30.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        InputEvent event = EventAt(c.type, c.x, c.y);
        State().BeginEvent(event, Rectf(0.0f, 0.0f, 200.0f, 200.0f));
        State().PushClip(Rectf(20.0f, 20.0f, 30.0f, 30.0f), Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
        DoGUILabel(State(), label, content, m_Style);
        State().PopClip();
        State().EndEvent();
        EXPECT_EQ(c.registered ? u"Your name" : u"", State().mouseTooltip);
        if (c.registered)
        {
            EXPECT_EQ(Rectf(25.0f, 25.0f, 40.0f, 10.0f), State().mouseTooltipRect);
        }
    }
}

// A script's content reaches the controls whole: its tooltip becomes the mouse tooltip of a label under
// the mouse, its image travels as the texture's instance id, none once the texture is destroyed.
TEST_F(GUIControlsApi, AScriptsContentCarriesItsTooltipAndImage)
{
    auto* image = pravix::NewObject<TessalyEngine::Texture2D>(4, 4);
    auto* content = pravix::NewObject<TessalyEngine::GUIContent>(pravix::Str("Name"), image, pravix::Str("Your name"));
    const GUIContent& converted = ConvertManagedGUIContent(content);
    auto* native = static_cast<Object*>(image->GetCachedPtr());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetInstanceID(), converted.m_Image);
    EXPECT_EQ(u"Your name", converted.m_Tooltip);

    InputEvent event = EventAt(kEventRepaint, 20.0f, 15.0f);
    State().BeginEvent(event, Rectf(0.0f, 0.0f, 200.0f, 200.0f));
    TessalyEngine::Rect rect(10.0f, 10.0f, 50.0f, 20.0f);
    calls::GUIDoLabel(&rect, content, Style());
    State().EndEvent();
    EXPECT_EQ(u"Your name", State().mouseTooltip);

    auto* copy = pravix::NewObject<TessalyEngine::GUIContent>(content);
    EXPECT_EQ(image, copy->GetImage());
    Object::DestroyAndFree(native);
    EXPECT_EQ(0, ConvertManagedGUIContent(copy).m_Image);
    EXPECT_EQ("NullReferenceException",
              ManagedOutcome(
                  []
                  {
                      pravix::NewObject<TessalyEngine::GUIContent>(static_cast<TessalyEngine::GUIContent*>(nullptr));
                      return std::string("made");
                  })
                  .substr(0, 22));
}

// Controls and style draws refuse a missing style record.
TEST_F(GUIControlsApi, AZeroStyleRaisesTheNullReference)
{
    TessalyEngine::Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    TessalyEngine::Color color(1.0f, 1.0f, 1.0f, 1.0f);
    const auto outcome = [](auto call)
    {
        return ManagedOutcome(
            [&]
            {
                call();
                return std::string("returned");
            });
    };
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { calls::GUIDoLabel(&rect, nullptr, 0); }));
    EXPECT_EQ("NullReferenceException: GetRef", outcome([&] { calls::GUIDoButton(&rect, nullptr, 0); }));
    EXPECT_EQ("NullReferenceException: GetRef",
              outcome([&] { calls::GUIStyleDrawForControl(0, &rect, nullptr, 1, false); }));
    EXPECT_EQ("NullReferenceException: GetRef",
              outcome([&] { calls::GUIStyleDrawPrefixLabel(0, &rect, nullptr, 1, false); }));
    EXPECT_EQ("NullReferenceException: GetRef",
              outcome([&] { calls::GUIStyleDrawCursor(0, &rect, nullptr, 0, &color); }));
    // A null content outside a pass draws nothing, with the warning.
    LogCapture log;
    calls::GUIDoLabel(&rect, nullptr, Style());
    EXPECT_EQ(1, log.Count("GUIContent is null. Use GUIContent.none."));
}

// The built-in skin is found under its name once and then kept by its instance id; without one there is
// nothing, and asking again looks again.
TEST_F(GUIControlsApi, TheDefaultSkinIsTheBuiltinResourceFoundOnce)
{
    ExpectLoggedLine("The resource GameSkin/GameSkin.guiskin could not be loaded from the resource file!");
    // The process's list, filled with the persistent manager that gives its entries their ids, and left
    // unfilled again.
    InitPersistentManager();
    DestroyBuiltinResourceList();
    CreateBuiltinResourceList();
    InitializeBuiltinResources();
    const int32_t skinID =
        ResourceManagerInstance()->FindInstanceID(*PravixBehaviour::GetStaticTypeRecord(), "GameSkin/GameSkin.guiskin");
    EXPECT_NE(0, skinID);
    {
        LogCapture log;
        EXPECT_EQ(nullptr, GetDefaultGUISkin());
        EXPECT_EQ(nullptr, calls::GUIUtilityGetDefaultSkin(0));
        EXPECT_EQ(1, log.Count("The resource GameSkin/GameSkin.guiskin could not be loaded from the resource file!"));
    }
    Object* skin =
        Object::Produce(PravixBehaviour::GetStaticTypeRecord(), skinID, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(skin, GetDefaultGUISkin());
    EXPECT_EQ(skin, GetDefaultGUISkin());
    Object::DestroyAndFree(skin);
    EXPECT_EQ(nullptr, GetDefaultGUISkin());
    DestroyBuiltinResourceList();
    CreateBuiltinResourceList();
    CleanupPersistentManager();
}
