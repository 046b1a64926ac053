#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIAutoLayout.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIScrollViewState.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/SendMouseEvents.h"

namespace Game
{
// A script with a scroll view of `view` seen through (0, 0, 200, 200). It keeps the scroll position each
// event gives, and notes per event "kind:x,y" with the visible size and the control ids the view took.
class ScrollPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScrollPanel, TessalyEngine::PravixBehaviour)
public:
    ScrollPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        using namespace TessalyEngine;
        const int kind = int(Event::GetCurrent()->GetType());
        GUI::SetSkin(skin);
        const int32_t before = GUIUtility::GetControlID(0, kFocusTypePassive);
        scroll = GUI::BeginScrollViewCore(Rect(0.0f, 0.0f, 200.0f, 200.0f), scroll, view, false, false, horizontal,
                                          vertical, GUIStyle::GetNone());
        const int32_t after = GUIUtility::GetControlID(0, kFocusTypePassive);
        GUIScrollViewState* state = (*GUI::ScrollViewStack())[GUI::ScrollViewStack()->Count() - 1];
        GUI::EndScrollViewCore(true);
        seen.push_back(std::to_string(kind) + ":" + std::to_string(int(scroll.x)) + "," +
                       std::to_string(int(scroll.y)) + " " + std::to_string(int(state->visibleRect.width)) + "x" +
                       std::to_string(int(state->visibleRect.height)) + " ids " + std::to_string(after - before - 1));
    }
    TessalyEngine::Rect view;
    TessalyEngine::Vector2 scroll;
    pravix::Ref<TessalyEngine::GUIStyle> horizontal;
    pravix::Ref<TessalyEngine::GUIStyle> vertical;
    pravix::Ref<TessalyEngine::GUISkin> skin;
    std::vector<std::string> seen;
};

// A script whose window function notes the window it draws and asks the layout for one 40 × 30 cell.
class WindowPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WindowPanel, TessalyEngine::PravixBehaviour)
public:
    WindowPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        using namespace TessalyEngine;
        WindowPanel* self = this;
        GUI::CallWindowDelegate(GUI::WindowDrawCallback::Create(
                                    [self](int32_t id)
                                    {
                                        const Rect r =
                                            GUILayoutUtility::GetRect(40.0f, 30.0f, GUIStyle::GetEmptyStyle(), nullptr);
                                        self->seen.push_back(std::to_string(id) + ":" + std::to_string(int(r.width)));
                                    }),
                                5, nullptr, 1, 120.0f, 80.0f, GUIStyle::GetEmptyStyle());
    }
    std::vector<std::string> seen;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::ScrollPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "ScrollPanel") {}
PRAVIX_DEFINE_CLASS(Game::WindowPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "WindowPanel") {}

namespace
{
class GUIScrollViewApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        GetGUIEventProcessor().ClearEventQueue();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        TessalyEngine::GUILayoutUtility::ClearStatics();
        TessalyEngine::GUISkin::ClearStatics();
        EngineApiTest::TearDown();
    }
    template <class T> static T* Add()
    {
        auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Scroll"));
        return static_cast<T*>(gameObject->AddComponent(TypeOf<T>()));
    }
    // A skin whose scroll bars are 15 thick; their thumbs and arrows are the skin's.
    static Game::ScrollPanel* AddScrollPanel()
    {
        auto* panel = Add<Game::ScrollPanel>();
        panel->skin = static_cast<TessalyEngine::GUISkin*>(
            TessalyEngine::ScriptableObject::CreateInstance(TypeOf<TessalyEngine::GUISkin>()));
        panel->horizontal = Bar(panel->skin->GetBuiltinStyle(TessalyEngine::GUISkin::kHorizontalScrollbar), 0, 15);
        panel->vertical = Bar(panel->skin->GetBuiltinStyle(TessalyEngine::GUISkin::kVerticalScrollbar), 15, 0);
        return panel;
    }
    static TessalyEngine::GUIStyle* Bar(TessalyEngine::GUIStyle* bar, float fixedWidth, float fixedHeight)
    {
        bar->SetFixedWidth(fixedWidth);
        bar->SetFixedHeight(fixedHeight);
        return bar;
    }
};
} // namespace

// Through a 200 × 200 window: a view too large shows both bars (each narrowing what is visible by 15); a
// view that fits shows none and scrolls back to the origin; with empty bar styles the position is clamped
// by view − window instead; a view 5 narrower but taller needs the vertical bar and so the horizontal one.
// The Layout event takes the bars' six ids whatever shows.
TEST_F(GUIScrollViewApi, AScrollViewShowsTheBarsItsViewNeeds)
{
    struct Case
    {
        const char* name;
        TessalyEngine::Rect view;
        bool emptyBars;
        const char* repaint;
    };
    const Case cases[] = {
        {"500 × 300", TessalyEngine::Rect(0, 0, 500, 300), false, "7:40,40 185x185 ids 7"},
        {"150 × 150", TessalyEngine::Rect(0, 0, 150, 150), false, "7:0,0 200x200 ids 7"},
        {"150 × 150, empty bars", TessalyEngine::Rect(0, 0, 150, 150), true, "7:0,0 200x200 ids 7"},
        {"300 × 300, empty bars", TessalyEngine::Rect(0, 0, 300, 300), true, "7:40,40 200x200 ids 7"},
        {"195 × 300", TessalyEngine::Rect(0, 0, 195, 300), false, "7:10,40 185x185 ids 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* panel = AddScrollPanel();
        panel->view = c.view;
        panel->scroll = TessalyEngine::Vector2(40.0f, 40.0f);
        if (c.emptyBars)
            panel->horizontal = panel->vertical = TessalyEngine::GUIStyle::GetNone();
        GetGUIEventProcessor().RepaintDisplay(0);
        ASSERT_EQ(2u, panel->seen.size());
        EXPECT_EQ(0u, panel->seen[0].rfind("8:40,40 200x200 ids 7", 0)) << panel->seen[0];
        EXPECT_EQ(c.repaint, panel->seen[1]);
        TessalyEngine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

// A wheel notch of 3 over the view moves it down by 60 from the next event on, clamped to what is hidden.
TEST_F(GUIScrollViewApi, TheWheelMovesTheViewInTheNextEvent)
{
    auto* panel = AddScrollPanel();
    panel->view = TessalyEngine::Rect(0, 0, 150, 300);
    GetGUIEventProcessor().RepaintDisplay(0);
    for (int notch = 0; notch < 2; notch++)
    {
        InputEvent wheel;
        wheel.type = kEventScrollWheel;
        wheel.mousePosition = Vector2f(50.0f, 50.0f);
        wheel.delta = Vector2f(0.0f, 3.0f);
        GetGUIEventProcessor().GetQueue().Push(wheel);
        GetGUIEventProcessor().ProcessEventQueue();
        GetGUIEventProcessor().RepaintDisplay(0);
    }
    ASSERT_EQ(8u, panel->seen.size());
    EXPECT_EQ(0u, panel->seen[4].rfind("7:0,60", 0)) << panel->seen[4];
    EXPECT_EQ(0u, panel->seen[7].rfind("7:0,100", 0)) << "clamped to 300 − 200: " << panel->seen[7];
    TessalyEngine::Object::DestroyImmediate(panel->GetGameObject());
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
}

// A window's function runs with the window's id in the window's own layout tree, which a forced size
// fixes to that size (the cell stretches across it).
TEST_F(GUIScrollViewApi, AWindowDrawsThroughItsFunctionInItsOwnLayout)
{
    auto* panel = Add<Game::WindowPanel>();
    GetGUIEventProcessor().RepaintDisplay(0);
    EXPECT_EQ(panel->seen, (std::vector<std::string>{"5:1", "5:120"}));
    TessalyEngine::GUILayoutCache* window = TessalyEngine::GUILayoutUtility::SelectCache(5, true);
    EXPECT_EQ(120.0f, window->currentGroup->placedRect.width);
    EXPECT_EQ(80.0f, window->currentGroup->placedRect.height);
    EXPECT_EQ(0, TessalyEngine::GUILayoutUtility::SelectCache(5, false)->currentGroup->children->Count())
        << "the script of id 5 keeps a tree of its own";
    TessalyEngine::Object::DestroyImmediate(panel->GetGameObject());
}

// Outside a pass every slider, scroll and layout call raises the pass exception; inside one, an end
// without a begin finds the stack of scroll views empty.
TEST_F(GUIScrollViewApi, CallsOutsideAPassOrUnbalancedRaise)
{
    using namespace TessalyEngine;
    auto* style = pravix::NewObject<GUIStyle>();
    const Rect rect(0, 0, 100, 20);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SliderCore", [&] { GUI::SliderCore(rect, 0, 0, 0, 1, style, style, true, 0); }},
        {"Scroller", [&] { GUI::Scroller(rect, 0, 0, 0, 1, style, style, style, style, true); }},
        {"BeginScrollViewCore",
         [&] { GUI::BeginScrollViewCore(rect, Vector2(0, 0), rect, false, false, style, style, style); }},
        {"EndScrollViewCore", [&] { GUI::EndScrollViewCore(true); }},
        {"Space", [&] { GUIAutoLayout::Space(10); }},
        {"GetRect", [&] { GUILayoutUtility::GetRect(GUIContent::GetNone(), style, nullptr); }},
    };
    const auto outcome = [](const std::function<void()>& call)
    {
        return ManagedOutcome(
            [&]
            {
                call();
                return std::string("returned");
            });
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ("ArgumentException: You can only call GUI functions from inside OnGUI.", outcome(call)) << name;
    GetGUIEventProcessor().GetGUIState(0).guiDepth = 1;
    EXPECT_EQ("InvalidOperationException: Stack empty.", outcome([] { GUI::EndScrollViewCore(true); }));
    GetGUIEventProcessor().GetGUIState(0).guiDepth = 0;
}
