#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Pravix/IMGUIManagedTypeTable.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Event.h"
#include "managed/engine/ExitGUIException.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/SendMouseEvents.h"

namespace Game
{
// A script whose OnGUI notes what each pass shows it, and raises when told.
class GUIRecorder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GUIRecorder, TessalyEngine::PravixBehaviour)
public:
    GUIRecorder() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        TessalyEngine::Event* current = TessalyEngine::Event::GetCurrent();
        seen.push_back(std::to_string(current != nullptr ? int(current->GetType()) : -1) + "/" +
                       std::to_string(TessalyEngine::GUIUtility::GetOriginalID() == GetInstanceID()));
        TessalyEngine::GUI::GetSkin();
        if (raise != nullptr)
            pravix::Throw(raise);
    }
    std::vector<std::string> seen;
    pravix::Exception* raise = nullptr;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::GUIRecorder, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "GUIRecorder") {}

namespace Game
{
// A script with a button at (10, 10, 50, 20) and a label with a tooltip under it.
class ButtonPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ButtonPanel, TessalyEngine::PravixBehaviour)
public:
    ButtonPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        if (TessalyEngine::GUI::Button(TessalyEngine::Rect(10.0f, 10.0f, 50.0f, 20.0f),
                                       TessalyEngine::GUIContent::TempText(pravix::Str("OK")), style))
            ++clicks;
        TessalyEngine::GUI::Label(
            TessalyEngine::Rect(10.0f, 40.0f, 50.0f, 20.0f),
            pravix::NewObject<TessalyEngine::GUIContent>(pravix::Str("Name"), nullptr, pravix::Str("Your name")),
            style);
    }
    pravix::Ref<TessalyEngine::GUIStyle> style;
    int32_t clicks = 0;
};

// A script with a repeat button at (10, 10, 50, 20) that notes each event's answer as "kind:answer".
class RepeatPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RepeatPanel, TessalyEngine::PravixBehaviour)
public:
    RepeatPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        const int kind = int(TessalyEngine::Event::GetCurrent()->GetType());
        const bool held = TessalyEngine::GUI::RepeatButton(TessalyEngine::Rect(10.0f, 10.0f, 50.0f, 20.0f),
                                                           TessalyEngine::GUIContent::GetNone(), style);
        answers.push_back(std::to_string(kind) + ":" + (held ? "1" : "0"));
    }
    pravix::Ref<TessalyEngine::GUIStyle> style;
    std::vector<std::string> answers;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::RepeatPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "RepeatPanel") {}

PRAVIX_DEFINE_CLASS(Game::ButtonPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "ButtonPanel") {}

namespace
{
// A 200 × 200 display, so that the GUI's clips show something.
class SquareScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 200; }
    int GetHeight() const override { return 200; }
};

class GUIPassApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        GetGUIEventProcessor().ClearEventQueue();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        EngineApiTest::TearDown();
    }
    static Game::GUIRecorder* NewRecorder()
    {
        auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("GUI"));
        return static_cast<Game::GUIRecorder*>(gameObject->AddComponent(TypeOf<Game::GUIRecorder>()));
    }
    static void Press(int32_t type = kEventMouseDown, Vector2f at = Vector2f(0.0f, 0.0f))
    {
        InputEvent press;
        press.type = type;
        press.mousePosition = at;
        GetGUIEventProcessor().GetQueue().Push(press);
        GetGUIEventProcessor().ProcessEventQueue();
    }
};
} // namespace

// Each OnGUI runs inside a pass: the master event shows the event, the pass knows its behaviour, the
// skin may be asked for; a display's drawing is a layout and a repaint.
TEST_F(GUIPassApi, OnGUIRunsInsideAPassForEachEvent)
{
    for (const auto& row : IMGUIManagedTypeTableRows())
        EXPECT_TRUE(LookUpManagedTypeTableMethod(row.lookup)) << row.lookup.className << "." << row.lookup.methodName;
    Game::GUIRecorder* recorder = NewRecorder();
    LogCapture log;
    Press();
    GetGUIEventProcessor().RepaintDisplay(0);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"0/1", "8/1", "7/1"}));
    EXPECT_EQ(0, GetGUIEventProcessor().GetGUIState(0).guiDepth) << "no pass runs between events";
    EXPECT_TRUE(log.Entries().empty());
    TessalyEngine::Object::DestroyImmediate(recorder->GetGameObject());
}

// An exit exception ends a pass quietly, through reflected-call wrappers too; any other is reported.
TEST_F(GUIPassApi, OnlyAnExitExceptionEndsAPassWithoutAReport)
{
    ExpectLoggedLine("InvalidOperationException: broken control");
    Game::GUIRecorder* recorder = NewRecorder();
    {
        LogCapture log;
        recorder->raise = pravix::NewObject<pravix::TargetInvocationException>(
            pravix::Str("call"), pravix::NewObject<TessalyEngine::ExitGUIException>());
        Press();
        EXPECT_TRUE(log.Entries().empty());
    }
    LogCapture log;
    recorder->raise = pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("broken control"));
    Press();
    EXPECT_EQ(1, log.Count("broken control"));
    EXPECT_EQ(0, GetGUIEventProcessor().GetGUIState(0).guiDepth);
    TessalyEngine::Object::DestroyImmediate(recorder->GetGameObject());
}

// A script's button clicks once for a press and a release inside it, and sets the changed flag; a label's
// tooltip shows on the repaint with the pointer over it. Outside a pass the controls raise; a null style
// raises before anything is drawn.
TEST_F(GUIPassApi, AScriptsButtonAndLabel)
{
    const bool ownScreen = ScreenManagerInstancePtr() == nullptr;
    if (ownScreen)
        InitScreenManager(new SquareScreen());
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Panel"));
    auto* panel = static_cast<Game::ButtonPanel*>(gameObject->AddComponent(TypeOf<Game::ButtonPanel>()));
    panel->style = pravix::NewObject<TessalyEngine::GUIStyle>();
    Press(kEventMouseDown, Vector2f(20.0f, 15.0f));
    EXPECT_EQ(0, panel->clicks);
    EXPECT_NE(0, GetGUIEventProcessor().GetGUIState(0).hotControl);
    Press(kEventMouseUp, Vector2f(21.0f, 16.0f));
    EXPECT_EQ(1, panel->clicks);
    EXPECT_EQ(0, GetGUIEventProcessor().GetGUIState(0).hotControl);
    Press(kEventMouseUp, Vector2f(21.0f, 16.0f));
    EXPECT_EQ(1, panel->clicks) << "a release without a press is no click";
    Press(kEventMouseMove, Vector2f(20.0f, 45.0f));
    GetGUIEventProcessor().RepaintDisplay(0);
    EXPECT_EQ(u"Your name", GetGUIEventProcessor().GetGUIState(0).mouseTooltip);

    const auto outcome = [](auto call)
    {
        return ManagedOutcome(
            [&]
            {
                call();
                return std::string("returned");
            });
    };
    const TessalyEngine::Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    const std::string outside = "ArgumentException: You can only call GUI functions from inside OnGUI.";
    EXPECT_EQ(outside, outcome([&] { TessalyEngine::GUI::Label(rect, pravix::Str("a"), panel->style.Get()); }));
    EXPECT_EQ(outside, outcome([&] { TessalyEngine::GUI::Button(rect, pravix::Str("a")); }));
    GetGUIEventProcessor().GetGUIState(0).guiDepth = 1;
    EXPECT_EQ("NullReferenceException",
              outcome([&] { TessalyEngine::GUI::Label(rect, pravix::Str("a"), nullptr); }).substr(0, 22));
    GetGUIEventProcessor().GetGUIState(0).guiDepth = 0;
    TessalyEngine::Object::DestroyImmediate(gameObject);
    // The button's used press told the mouse events to skip a pass; that pass is this one.
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
    if (ownScreen)
        ReleaseScreenManager();
}

// A repeat button is true on each repaint while it is held with the pointer inside; released outside it
// answers false and gives the hot control up.
TEST_F(GUIPassApi, ARepeatButtonHoldsWhileThePointerStaysInside)
{
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Repeat"));
    auto* panel = static_cast<Game::RepeatPanel*>(gameObject->AddComponent(TypeOf<Game::RepeatPanel>()));
    panel->style = pravix::NewObject<TessalyEngine::GUIStyle>();
    Press(kEventMouseDown, Vector2f(20.0f, 15.0f));
    GetGUIEventProcessor().RepaintDisplay(0);
    GetGUIEventProcessor().RepaintDisplay(0);
    Press(kEventMouseDrag, Vector2f(90.0f, 15.0f));
    GetGUIEventProcessor().RepaintDisplay(0);
    Press(kEventMouseUp, Vector2f(90.0f, 15.0f));
    EXPECT_EQ(panel->answers,
              (std::vector<std::string>{"0:0", "8:0", "7:1", "8:0", "7:1", "3:0", "8:0", "7:0", "1:0"}));
    EXPECT_EQ(0, GetGUIEventProcessor().GetGUIState(0).hotControl);
    TessalyEngine::Object::DestroyImmediate(gameObject);
    TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
}
