#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIAutoLayout.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIScrollItemGroup.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/SendMouseEvents.h"

namespace
{
std::string RectText(const TessalyEngine::Rect& r)
{
    const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return n(r.x) + "," + n(r.y) + "," + n(r.width) + "," + n(r.height);
}
} // namespace

namespace Game
{
// A script that asks the layout for `buttons` buttons of 50 × 20 (three in the Layout event) and then,
// when told, for a space of 30, noting each event's answers as "kind:rectangle" or the exception.
class LayoutPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LayoutPanel, TessalyEngine::PravixBehaviour)
public:
    LayoutPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        const int kind = int(TessalyEngine::Event::GetCurrent()->GetType());
        const int count = kind == TessalyEngine::kGUIEventLayout ? 3 : buttons;
        for (int i = 0; i < count; i++)
            answers.push_back(std::to_string(kind) + ":" +
                              ManagedOutcome(
                                  [&]
                                  {
                                      TessalyEngine::GUIAutoLayout::ButtonCore(TessalyEngine::GUIContent::GetNone(),
                                                                               style, nullptr);
                                      return std::string("ok");
                                  }));
        if (space)
            TessalyEngine::GUIAutoLayout::Space(30.0f);
    }
    pravix::Ref<TessalyEngine::GUIStyle> style;
    int buttons = 3;
    bool space = true;
    std::vector<std::string> answers;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::LayoutPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "LayoutPanel") {}

namespace Game
{
// A script that lays out a label, a button and a 0..100 slider in its skin, counting the button's clicks;
// told to, it puts them in window 3 at (100, 50, 480, 300) and asks for one more label after the window.
class ControlsPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ControlsPanel, TessalyEngine::PravixBehaviour)
public:
    ControlsPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        using namespace TessalyEngine;
        GUI::SetSkin(skin);
        if (!inWindow)
        {
            Controls();
            return;
        }
        ControlsPanel* self = this;
        GUI::Window(3, Rect(100.0f, 50.0f, 480.0f, 300.0f),
                    GUI::WindowDrawCallback::Create([self](int32_t) { self->Controls(); }), pravix::Str(""));
        GUIAutoLayout::Label(pravix::Str("After"), nullptr);
    }
    void Controls()
    {
        TessalyEngine::GUIAutoLayout::Label(pravix::Str("Level"), nullptr);
        if (TessalyEngine::GUIAutoLayout::Button(pravix::Str("Go"), nullptr))
            ++clicks;
        value = TessalyEngine::GUIAutoLayout::HorizontalSlider(value, 0.0f, 100.0f, nullptr);
    }
    pravix::Ref<TessalyEngine::GUISkin> skin;
    bool inWindow = false;
    float value = 0.0f;
    int clicks = 0;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::ControlsPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "ControlsPanel") {}

namespace
{
using TessalyEngine::GUILayoutCell;
using TessalyEngine::GUILayoutCellGroup;
using TessalyEngine::GUILayoutSizeOption;
using TessalyEngine::GUILayoutSizeOptions;
using ManagedStyle = TessalyEngine::GUIStyle;

// A screen of 1024 × 768 pixels.
class WideScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 768; }
};

class GUIAutoLayoutApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_OwnScreen = ScreenManagerInstancePtr() == nullptr;
        if (m_OwnScreen)
            InitScreenManager(new WideScreen());
    }
    void TearDown() override
    {
        GetGUIEventProcessor().ClearEventQueue();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        TessalyEngine::GUILayoutUtility::ClearStatics();
        if (m_OwnScreen)
            ReleaseScreenManager();
        EngineApiTest::TearDown();
    }
    bool m_OwnScreen = false;
};

ManagedStyle* MarginStyle(int32_t left, int32_t right)
{
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    style->GetMargin()->SetLeft(left);
    style->GetMargin()->SetRight(right);
    return style;
}

GUILayoutCell* Item(float minWidth, float maxWidth, float minHeight, float maxHeight, ManagedStyle* style = nullptr)
{
    return pravix::NewObject<GUILayoutCell>(minWidth, maxWidth, minHeight, maxHeight, style);
}

GUILayoutCellGroup* Group(bool vertical, const std::vector<GUILayoutCell*>& items, float spacing = 0)
{
    GUILayoutCellGroup* group = pravix::NewObject<GUILayoutCellGroup>();
    group->isVertical = vertical;
    group->childSpacing = spacing;
    for (GUILayoutCell* item : items)
        group->AddItem(item);
    return group;
}

GUILayoutSizeOptions* Options(std::initializer_list<std::pair<int32_t, float>> options)
{
    GUILayoutSizeOptions* list = GUILayoutSizeOptions::New(static_cast<int64_t>(options.size()));
    int i = 0;
    for (const auto& [kind, value] : options)
        list->Data()[i++] = pravix::NewObject<GUILayoutSizeOption>(kind, pravix::BoxValue(value));
    return list;
}
} // namespace

// Measuring a group's width: stacked children add up with collapsed margins and spacing, children side by
// side keep the widest; the margins they share become the group's own under the empty style, also when
// the group was given a width option (the width pass asks about height options).
TEST_F(GUIAutoLayoutApi, AGroupMeasuresItsChildrensWidths)
{
    struct Case
    {
        const char* name;
        std::function<GUILayoutCellGroup*()> group;
        float childMin;
        float minWidth;
        int32_t ownLeft;
        int32_t ownRight;
    };
    const Case cases[] = {
        {"a row of two 50–100 items, margins 4, spacing 2",
         [] {
             return Group(false, {Item(50, 100, 0, 0, MarginStyle(4, 4)), Item(50, 100, 0, 0, MarginStyle(4, 4))}, 2);
         },
         106, 106, 4, 4},
        {"a column of minimum widths 30 and 60, margins (2, 0) and (5, 0)",
         [] {
             return Group(true, {Item(30, 30, 0, 0, MarginStyle(2, 0)), Item(60, 60, 0, 0, MarginStyle(5, 0))});
         },
         63, 63, 2, 0},
        {"a column given a fixed width keeps the margins as its own",
         []
         {
             GUILayoutCellGroup* group = Group(true, {Item(30, 30, 0, 0, MarginStyle(2, 3))});
             group->TakeOptions(Options({{GUILayoutSizeOption::kFixedWidth, 80.0f}}));
             return group;
         },
         30, 80, 2, 3},
        {"a column given a fixed height pads by the margins instead",
         []
         {
             GUILayoutCellGroup* group = Group(true, {Item(30, 30, 0, 0, MarginStyle(2, 3))});
             group->TakeOptions(Options({{GUILayoutSizeOption::kFixedHeight, 80.0f}}));
             return group;
         },
         30, 35, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUILayoutCellGroup* group = c.group();
        group->MeasureWidth();
        EXPECT_EQ(c.childMin, group->childrenMinWidth);
        EXPECT_EQ(c.minWidth, group->minimumWidth);
        EXPECT_EQ(c.ownLeft, group->ownMargin->GetLeft());
        EXPECT_EQ(c.ownRight, group->ownMargin->GetRight());
    }
}

// A column of two 20–40 items in 100 gives both their maximum; a stretching one takes what is left.
TEST_F(GUIAutoLayoutApi, AColumnStacksItsChildrenDownItsHeight)
{
    for (const bool stretch : {false, true})
    {
        SCOPED_TRACE(stretch ? "the second stretching" : "no stretch");
        GUILayoutCell* second = Item(0, 0, 20, 40);
        second->heightStretch = stretch ? 1 : 0;
        GUILayoutCellGroup* column = Group(true, {Item(0, 0, 20, 40), second});
        column->MeasureHeight();
        column->PlaceVertically(0, 100);
        EXPECT_EQ("0,0,0,40", RectText((*column->children)[0]->placedRect));
        EXPECT_EQ(stretch ? "0,40,0,60" : "0,40,0,40", RectText(second->placedRect));
    }
}

// Options apply in order; a maximum below an earlier minimum lowers it; a value of the wrong type raises.
TEST_F(GUIAutoLayoutApi, SizeOptionsApplyInOrder)
{
    GUILayoutCell* item = pravix::NewObject<GUILayoutCell>(
        0.0f, 0.0f, 0.0f, 0.0f, ManagedStyle::GetEmptyStyle(),
        Options({{GUILayoutSizeOption::kMinWidth, 80.0f}, {GUILayoutSizeOption::kMaxWidth, 50.0f}}));
    EXPECT_EQ(50.0f, item->minimumWidth);
    EXPECT_EQ(50.0f, item->maximumWidth);
    EXPECT_EQ(0, item->widthStretch);

    GUILayoutSizeOptions* wrong = GUILayoutSizeOptions::New(1);
    wrong->Data()[0] = pravix::NewObject<GUILayoutSizeOption>(GUILayoutSizeOption::kFixedWidth, pravix::BoxValue(7));
    EXPECT_EQ(0u, ManagedOutcome(
                      [&]
                      {
                          item->TakeOptions(wrong);
                          return std::string("returned");
                      })
                      .rfind("InvalidCastException", 0));
}

// In the Layout event every request is (0, 0, 1, 1); the repaint reads the rectangles back in order, as
// does every later event up to the next layout, and a request more than the layout made raises; a space of 30 in a
// column is an item 30 high that never stretches.
TEST_F(GUIAutoLayoutApi, AScriptsRequestsReadBackTheirRectanglesInOrder)
{
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layout"));
    auto* panel = static_cast<Game::LayoutPanel*>(gameObject->AddComponent(TypeOf<Game::LayoutPanel>()));
    panel->style = pravix::NewObject<ManagedStyle>();
    panel->style->SetFixedWidth(50.0f);
    panel->style->SetFixedHeight(20.0f);
    GetGUIEventProcessor().RepaintDisplay(0);
    EXPECT_EQ(panel->answers, (std::vector<std::string>{"8:ok", "8:ok", "8:ok", "7:ok", "7:ok", "7:ok"}));

    TessalyEngine::GUILayoutCache* cache = TessalyEngine::GUILayoutUtility::SelectCache(panel->GetInstanceID(), false);
    ASSERT_EQ(4, cache->currentGroup->children->Count());
    GUILayoutCell* space = (*cache->currentGroup->children)[3];
    EXPECT_EQ("0,60,0,30", RectText(space->placedRect));
    EXPECT_EQ(30.0f, space->minimumHeight);
    EXPECT_EQ(30.0f, space->maximumHeight);
    EXPECT_EQ(0, space->widthStretch);
    EXPECT_EQ(0, space->heightStretch);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ("0," + std::to_string(20 * i) + ",50,20", RectText((*cache->currentGroup->children)[i]->placedRect));

    // A press after the repaint reads the same tree from its start.
    panel->answers.clear();
    InputEvent press;
    press.type = kEventMouseDown;
    GetGUIEventProcessor().GetQueue().Push(press);
    GetGUIEventProcessor().ProcessEventQueue();
    EXPECT_EQ(panel->answers, (std::vector<std::string>{"0:ok", "0:ok", "0:ok"}));

    panel->answers.clear();
    panel->space = false;
    panel->buttons = 4;
    GetGUIEventProcessor().RepaintDisplay(0);
    ASSERT_EQ(7u, panel->answers.size());
    EXPECT_EQ("7:ok", panel->answers[5]);
    EXPECT_EQ(0u, panel->answers[6].rfind("7:ArgumentException", 0)) << panel->answers[6];
    TessalyEngine::Object::DestroyImmediate(gameObject);
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
}

// A skin whose label, button and slider (thumb 20 wide) have fixed sizes and margins of 10, and whose
// window is padded by (20, 20, 30, 20).
TessalyEngine::GUISkin* ControlsSkin()
{
    using TessalyEngine::GUISkin;
    auto* skin = TessalyEngine::ScriptableObject::CreateInstance<GUISkin>();
    const auto styled = [&](GUISkin::BuiltinStyle slot, float width, float height)
    {
        ManagedStyle* style = pravix::NewObject<ManagedStyle>();
        style->SetFixedWidth(width);
        style->SetFixedHeight(height);
        style->SetStretchWidth(false);
        TessalyEngine::RectOffset* margin = style->GetMargin();
        for (auto set : {&TessalyEngine::RectOffset::SetLeft, &TessalyEngine::RectOffset::SetRight,
                         &TessalyEngine::RectOffset::SetTop, &TessalyEngine::RectOffset::SetBottom})
            (margin->*set)(10);
        skin->SetBuiltinStyle(slot, style);
    };
    styled(GUISkin::kLabel, 200.0f, 40.0f);
    styled(GUISkin::kButton, 200.0f, 60.0f);
    styled(GUISkin::kHorizontalSlider, 420.0f, 20.0f);
    styled(GUISkin::kHorizontalSliderThumb, 20.0f, 20.0f);
    TessalyEngine::RectOffset* padding = skin->GetBuiltinStyle(GUISkin::kWindow)->GetPadding();
    padding->SetLeft(20);
    padding->SetRight(20);
    padding->SetTop(30);
    padding->SetBottom(20);
    return skin;
}

void SendGUIEvent(int32_t type, float x, float y)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    GetGUIEventProcessor().GetQueue().Push(event);
    GetGUIEventProcessor().ProcessEventQueue();
}

// A label, a button and a slider stack down the screen at their styles' fixed sizes, their margins of 10
// collapsed between them and, under the root's empty style, outside the root placed at the origin; the button clicks
// once for a press and release on it, and a drag of the thumb by 200 pixels moves a slider of (420 − 20) / 100 pixels
// per value by 50.
TEST_F(GUIAutoLayoutApi, ALabelAButtonAndASliderAreLaidOutAndDriven)
{
    TessalyEngine::GUISkin* skin = ControlsSkin();

    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Controls"));
    auto* panel = static_cast<Game::ControlsPanel*>(gameObject->AddComponent(TypeOf<Game::ControlsPanel>()));
    panel->skin = skin;
    GetGUIEventProcessor().RepaintDisplay(0);
    TessalyEngine::GUILayoutCache* cache = TessalyEngine::GUILayoutUtility::SelectCache(panel->GetInstanceID(), false);
    ASSERT_EQ(3, cache->currentGroup->children->Count());
    EXPECT_EQ("0,0,200,40", RectText((*cache->currentGroup->children)[0]->placedRect));
    EXPECT_EQ("0,50,200,60", RectText((*cache->currentGroup->children)[1]->placedRect));
    EXPECT_EQ("0,120,420,20", RectText((*cache->currentGroup->children)[2]->placedRect));

    const auto send = &SendGUIEvent;
    send(kEventMouseDown, 100.0f, 80.0f);
    send(kEventMouseUp, 100.0f, 80.0f);
    EXPECT_EQ(1, panel->clicks);
    // The thumb covers x 0..20 at value 0.
    send(kEventMouseDown, 10.0f, 130.0f);
    send(kEventMouseDrag, 210.0f, 130.0f);
    send(kEventMouseUp, 210.0f, 130.0f);
    EXPECT_EQ(50.0f, panel->value);
    EXPECT_EQ(1, panel->clicks);
    TessalyEngine::Object::DestroyImmediate(gameObject);
    TessalyEngine::Object::DestroyImmediate(skin);
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
}

// In a window the controls are laid out in the window's tree within its padding, in the window's
// coordinates, and take the pointer there; the display's window list holds the window, and the script's
// own requests after the window go on in the script's tree.
TEST_F(GUIAutoLayoutApi, AWindowHoldsItsControlsInItsOwnCoordinates)
{
    using TessalyEngine::GUILayoutUtility;
    TessalyEngine::GUISkin* skin = ControlsSkin();
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Controls"));
    auto* panel = static_cast<Game::ControlsPanel*>(gameObject->AddComponent(TypeOf<Game::ControlsPanel>()));
    panel->skin = skin;
    panel->inWindow = true;
    GetGUIEventProcessor().RepaintDisplay(0);
    TessalyEngine::GUILayoutCellGroup* window = GUILayoutUtility::SelectCache(3, true)->currentGroup;
    ASSERT_EQ(3, window->children->Count());
    EXPECT_EQ("0,0,480,300", RectText(window->placedRect));
    EXPECT_EQ("20,30,200,40", RectText((*window->children)[0]->placedRect));
    EXPECT_EQ("20,80,200,60", RectText((*window->children)[1]->placedRect));
    EXPECT_EQ("20,150,420,20", RectText((*window->children)[2]->placedRect));
    TessalyEngine::GUILayoutCellGroup* script =
        GUILayoutUtility::SelectCache(panel->GetInstanceID(), false)->currentGroup;
    ASSERT_EQ(1, script->children->Count());
    EXPECT_EQ("0,0,200,40", RectText((*script->children)[0]->placedRect));
    EXPECT_EQ("100,50,480,300", RectText(GUILayoutUtility::ReadWindowRect(3)));

    SendGUIEvent(kEventMouseDown, 220.0f, 160.0f);
    SendGUIEvent(kEventMouseUp, 220.0f, 160.0f);
    EXPECT_EQ(1, panel->clicks);
    // The thumb covers the window's x 20..40, y 150..170 at value 0.
    SendGUIEvent(kEventMouseDown, 130.0f, 210.0f);
    SendGUIEvent(kEventMouseDrag, 330.0f, 210.0f);
    SendGUIEvent(kEventMouseUp, 330.0f, 210.0f);
    EXPECT_EQ(50.0f, panel->value);
    EXPECT_EQ(1, panel->clicks);
    TessalyEngine::Object::DestroyImmediate(gameObject);
    TessalyEngine::Object::DestroyImmediate(skin);
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
}

// A tree's text: each cell's line with its style's name, class, rectangle and ranges, a stretching axis
// marked (the unstyled cell stretches across its row, and so does the row); a group's children indented
// four further between its line and its closing line.
TEST_F(GUIAutoLayoutApi, ATreeWritesItsCellsIndentedUnderTheirGroups)
{
    ManagedStyle* named = MarginStyle(0, 0);
    named->SetName(pravix::Str("knob"));
    GUILayoutCell* fixed = Item(50, 100, 20, 20, named);
    fixed->widthStretch = 1;
    GUILayoutCellGroup* inner = Group(false, {Item(30, 30, 10, 10)});
    GUILayoutCellGroup* root = Group(true, {fixed, inner});
    root->MeasureWidth();
    root->PlaceHorizontally(0, 100);
    root->MeasureHeight();
    root->PlaceVertically(0, 100);
    EXPECT_EQ(" GUILayoutCellGroup at 0-100, 0-100; width 50-100 stretching; height 30-30 | children from 30 high\n"
              "    knob GUILayoutCell at 0-100, 0-20; width 50-100 stretching; height 20-20\n"
              "     GUILayoutCellGroup at 0-100, 20-30; width 30-30 stretching; height 10-10 | children from 10 high\n"
              "         GUILayoutCell at 0-100, 20-30; width 30-30 stretching; height 10-10\n"
              "        end of group\n"
              "    end of group",
              root->ToString()->ToUTF8());
    EXPECT_EQ(0, GUILayoutCell::s_TextIndent);
}

// Scripts and windows keep trees of their own, also under the same id; a script root is placed no wider
// than the screen.
TEST_F(GUIAutoLayoutApi, CachesAreKeptPerScriptAndPerWindow)
{
    using TessalyEngine::GUILayoutUtility;
    TessalyEngine::GUILayoutCache* script5 = GUILayoutUtility::SelectCache(5, false);
    EXPECT_NE(script5, GUILayoutUtility::SelectCache(5, true));
    EXPECT_NE(script5, GUILayoutUtility::SelectCache(6, false));
    EXPECT_EQ(script5, GUILayoutUtility::SelectCache(5, false));

    GUILayoutUtility::GetCurrent()->currentGroup->AddItem(Item(2000, 2000, 10, 10));
    GUILayoutUtility::LayoutAll();
    EXPECT_EQ(1024.0f, script5->currentGroup->placedRect.width);
    EXPECT_EQ(10.0f, script5->currentGroup->placedRect.height);
}

// A scroll group asks for at most 32 across whatever its content needs, and turns its horizontal bar on
// when given less room than the content: the client area is then the content's width.
TEST_F(GUIAutoLayoutApi, AScrollGroupScrollsContentWiderThanItsRoom)
{
    struct Case
    {
        float content;
        bool needsBar;
        float clientWidth;
    };
    for (const Case& c : {Case{500, true, 500}, Case{150, false, 200}})
    {
        SCOPED_TRACE(c.content);
        auto* group = pravix::NewObject<TessalyEngine::GUIScrollItemGroup>();
        group->horizontalScrollbar = pravix::NewObject<ManagedStyle>();
        group->verticalScrollbar = pravix::NewObject<ManagedStyle>();
        group->AddItem(Item(c.content, c.content, 10, 10));
        group->MeasureWidth();
        EXPECT_EQ(32.0f, group->minimumWidth);
        EXPECT_EQ(c.content, group->calcMinWidth);
        group->PlaceHorizontally(0, 200);
        EXPECT_EQ(c.needsBar, group->needsHorizontalScrollbar);
        EXPECT_EQ(c.clientWidth, group->clientWidth);
        EXPECT_EQ(200.0f, group->placedRect.width);
    }
}
