#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/Debug.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/tests/CanvasElementProbe.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

// Keeps the context of every exception logged while it is the default logger's handler.
class ContextRecorder : public pravix::Object, public ILogHandler
{
    PRAVIX_OBJECT(ContextRecorder, pravix::Object)
public:
    ContextRecorder() = default;
    void LogFormat(LogType, TessalyEngine::Object*, pravix::String*,
                   pravix::Array<pravix::Ref<pravix::Object>>*) override
    {
    }
    void LogException(pravix::Exception*, TessalyEngine::Object* context) override { contexts.push_back(context); }
    std::vector<TessalyEngine::Object*> contexts;
};

class UiCanvasUpdateRegistryTest : public UiTest
{
protected:
    CanvasElementProbe* Probe(const char* label, GameObject* parent = nullptr)
    {
        auto* probe = MakeWith<CanvasElementProbe>(label, parent);
        probe->label = label;
        return probe;
    }
    static void Pass() { Canvas::SendWillRenderCanvases(); }
};

TEST_F(UiCanvasUpdateRegistryTest, ASecondLayoutRegistrationIsRefusedAndTheElementIsRebuiltOncePerStage)
{
    CanvasElementProbe* a = Probe("a");
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(a));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(a));
    Pass();
    EXPECT_EQ(Received(), (Strings{"a.0", "a.1", "a.2", "a.LayoutComplete"}));
    Received().clear();
    Pass();
    EXPECT_TRUE(Received().empty()) << "the queue is empty after a pass";
}

TEST_F(UiCanvasUpdateRegistryTest, AnElementQueuedDuringALayoutStageJoinsTheRestOfTheWalk)
{
    CanvasElementProbe* a = Probe("a");
    CanvasElementProbe* late = Probe("late");
    std::function<void()> queueLate = [late]() { CanvasUpdateRegistry::RegisterForLayoutRebuild(late); };
    a->actIn = 1;
    a->action = &queueLate;
    CanvasUpdateRegistry::RegisterForLayoutRebuild(a);
    Pass();
    EXPECT_EQ(Received(),
              (Strings{"a.0", "a.1", "late.1", "a.2", "late.2", "a.LayoutComplete", "late.LayoutComplete"}));
}

TEST_F(UiCanvasUpdateRegistryTest, GraphicRegistrationIsRefusedOnlyWhileTheGraphicStagesRun)
{
    CanvasElementProbe* a = Probe("a");
    CanvasElementProbe* fromLayout = Probe("fromLayout");
    CanvasElementProbe* fromRender = Probe("fromRender");
    bool refusedInRender = true;
    std::function<void()> duringLayout = [fromLayout]()
    { EXPECT_TRUE(CanvasUpdateRegistry::RegisterForGraphicRebuild(fromLayout)); };
    std::function<void()> duringRender = [fromRender, &refusedInRender]()
    { refusedInRender = !CanvasUpdateRegistry::RegisterForGraphicRebuild(fromRender); };
    a->actIn = 1;
    a->action = &duringLayout;
    CanvasElementProbe* b = Probe("b");
    b->actIn = 3;
    b->action = &duringRender;
    CanvasUpdateRegistry::RegisterForLayoutRebuild(a);
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterForGraphicRebuild(b));
    EXPECT_FALSE(CanvasUpdateRegistry::RegisterForGraphicRebuild(b));
    ExpectLoggedLine("fromRender (TessalyEngine.UI.TestCanvasElementProbe) cannot be queued for a graphic rebuild "
                     "while the graphic rebuild runs");
    LogCapture log;
    Pass();
    EXPECT_TRUE(refusedInRender);
    EXPECT_TRUE(log.Contains("fromRender"));
    EXPECT_EQ(Received(), (Strings{"a.0", "a.1", "a.2", "a.LayoutComplete", "b.3", "fromLayout.3", "b.4",
                                   "fromLayout.4", "b.GraphicComplete", "fromLayout.GraphicComplete"}));
}

TEST_F(UiCanvasUpdateRegistryTest, AThrowingElementIsLoggedWithItsTransformAndStillCompletes)
{
    CanvasElementProbe* a = Probe("a");
    a->throwIn = 0;
    CanvasElementProbe* b = Probe("b");
    CanvasUpdateRegistry::RegisterForLayoutRebuild(a);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(b);
    auto* logger = pravix::As<Logger>(pravix::invokedetail::ToObject(Debug::GetDefaultLogger()));
    ASSERT_NE(logger, nullptr);
    pravix::Ref<pravix::Object> previous = pravix::invokedetail::ToObject(logger->GetLogHandler());
    auto* recorder = pravix::NewObject<ContextRecorder>();
    logger->SetLogHandler(recorder);
    Pass();
    logger->SetLogHandler(pravix::As<ILogHandler>(previous.Get()));
    EXPECT_EQ(recorder->contexts, std::vector<TessalyEngine::Object*>{a->GetTransform()});
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "a.1"), 1);
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "a.2"), 1);
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "b.0"), 1);
    EXPECT_EQ(std::count(Received().begin(), Received().end(), "a.LayoutComplete"), 1);
}

TEST_F(UiCanvasUpdateRegistryTest, AnElementDestroyedBeforeThePassIsCompletedButNotRebuilt)
{
    CanvasElementProbe* gone = Probe("gone");
    CanvasUpdateRegistry::RegisterForLayoutRebuild(gone);
    CanvasUpdateRegistry::RegisterForGraphicRebuild(gone);
    TessalyEngine::Object::DestroyImmediate(gone);
    Pass();
    EXPECT_EQ(Received(), (Strings{"gone.LayoutComplete", "gone.GraphicComplete"}));
}

TEST_F(UiCanvasUpdateRegistryTest, UnregisteringCallsBothCompletionsQueuedOrNot)
{
    CanvasElementProbe* idle = Probe("idle");
    CanvasUpdateRegistry::UnregisterForRebuild(idle);
    EXPECT_EQ(Received(), (Strings{"idle.LayoutComplete", "idle.GraphicComplete"}));

    CanvasElementProbe* queued = Probe("queued");
    CanvasUpdateRegistry::RegisterForLayoutRebuild(queued);
    CanvasUpdateRegistry::UnregisterForRebuild(queued);
    Received().clear();
    Pass();
    EXPECT_TRUE(Received().empty());
}

TEST_F(UiCanvasUpdateRegistryTest, UnregisteringDuringThePassIsRefusedAndTheElementStays)
{
    CanvasElementProbe* a = Probe("a");
    std::function<void()> leave = [a]() { CanvasUpdateRegistry::UnregisterForRebuild(a); };
    a->actIn = 0;
    a->action = &leave;
    CanvasUpdateRegistry::RegisterForLayoutRebuild(a);
    ExpectLoggedLine(
        "a (TessalyEngine.UI.TestCanvasElementProbe) cannot leave a rebuild queue while that queue is being rebuilt");
    LogCapture log;
    Pass();
    EXPECT_EQ(log.Count("a ("), 1) << "one refusal naming the element; the graphic queue took it out";
    EXPECT_EQ(Received(), (Strings{"a.0", "a.GraphicComplete", "a.1", "a.2", "a.LayoutComplete"}));
}

TEST_F(UiCanvasUpdateRegistryTest, TheLayoutQueueRunsNearestTheRootFirst)
{
    GameObject* root = Make("root");
    GameObject* middle = Make("middle", root);
    CanvasElementProbe* deep = Probe("deep", middle);
    CanvasElementProbe* top = Probe("top");
    CanvasElementProbe* one = Probe("one", root);
    for (CanvasElementProbe* probe : {deep, top, one})
        CanvasUpdateRegistry::RegisterForLayoutRebuild(probe);
    Pass();
    const Strings firstStage(Received().begin(), Received().begin() + 3);
    EXPECT_EQ(firstStage, (Strings{"top.0", "one.0", "deep.0"}));
    EXPECT_EQ(CanvasUpdateRegistry::CountAncestors(deep->GetTransform()), 2);
    EXPECT_EQ(CanvasUpdateRegistry::CountAncestors(nullptr), 0);
}

TEST_F(UiCanvasUpdateRegistryTest, AWarmPassAllocatesNothing)
{
    std::vector<CanvasElementProbe*> probes;
    for (const char* label : {"a", "b", "c"})
    {
        probes.push_back(Probe(label));
        probes.back()->notes = false;
    }
    auto queueAll = [&probes]()
    {
        for (CanvasElementProbe* probe : probes)
        {
            CanvasUpdateRegistry::RegisterForLayoutRebuild(probe);
            CanvasUpdateRegistry::RegisterForGraphicRebuild(probe);
        }
    };
    queueAll();
    Pass();
    queueAll();
    const uint64_t before = pravix::ThreadAllocationCount();
    Pass();
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
}
} // namespace
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::ContextRecorder, pravix::Object, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                    "TestContextRecorder")
{
    c.Implements<TessalyEngine::ILogHandler>();
}
