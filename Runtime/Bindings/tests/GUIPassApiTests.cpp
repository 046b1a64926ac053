#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Pravix/IMGUIManagedTypeTable.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Event.h"
#include "managed/engine/ExitGUIException.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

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

namespace
{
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
    static void Press()
    {
        InputEvent press;
        press.type = kEventMouseDown;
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
