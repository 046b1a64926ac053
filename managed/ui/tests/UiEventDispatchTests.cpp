#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Delegate.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/dispatch/EventTrigger.h"
#include "managed/ui/tests/Recorder.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
// A handler that is a component but no behaviour, so it has no enabled state to check.
class PlainDownHandler : public Component, public PointerDownHandler
{
    PRAVIX_OBJECT(PlainDownHandler, Component)
public:
    PlainDownHandler() = default;
    void HandlePointerDown(PointerEventRecord*) override {}
};
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::PlainDownHandler, TessalyEngine::Component, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestPlainDownHandler")
{
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
}

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

class UiEventDispatchTest : public UiTest
{
protected:
    bool Down(GameObject* target)
    {
        return EventDispatch::Execute<PointerDownHandler>(target, record, EventDispatch::GetDownFunction());
    }

    pravix::Ref<PointerEventRecord> record = pravix::NewObject<PointerEventRecord>(nullptr);
};

TEST_F(UiEventDispatchTest, OnlyActiveHandlersOfAnActiveObjectReceiveTheEvent)
{
    GameObject* hidden = Make("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_FALSE(Down(hidden));
    EXPECT_FALSE(Down(nullptr));

    GameObject* pair = Make("pair");
    pair->AddComponent<Recorder>()->SetEnabled(false);
    pair->AddComponent<DownOnly>();
    EXPECT_TRUE(Down(pair));
    EXPECT_EQ(Received(), Strings{"pair.DownOnly"});
}

// Scripts are behaviours, so no plain handler component sits on an object here: the rule is checked on
// the components themselves.
TEST_F(UiEventDispatchTest, APlainComponentHandlesWhileOnlyADisabledBehaviourIsPassedOver)
{
    GameObject* object = Make("object");
    Recorder* disabled = object->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    EXPECT_TRUE(EventDispatch::IsEligibleHandler<PointerDownHandler>(pravix::NewObject<PlainDownHandler>()));
    EXPECT_FALSE(EventDispatch::IsEligibleHandler<PointerDownHandler>(disabled));
    EXPECT_TRUE(EventDispatch::IsEligibleHandler<PointerDownHandler>(object->AddComponent<DownOnly>()));
    EXPECT_FALSE(EventDispatch::IsEligibleHandler<PointerDownHandler>(object->GetTransform()))
        << "a plain component without the role";
}

TEST_F(UiEventDispatchTest, AThrowingHandlerIsLoggedAndTheNextStillRuns)
{
    GameObject* target = Make("target");
    target->AddComponent<Recorder>()->throws = true;
    target->AddComponent<DownOnly>();
    ExpectLoggedLine("InvalidOperationException: handler failed");
    LogCapture log;
    EXPECT_TRUE(Down(target));
    EXPECT_EQ(Received(), (Strings{"target.PointerDown", "target.DownOnly"}));
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(UiEventDispatchTest, AWrongRecordForAKindFailsTheHandlerWithAnArgumentError)
{
    GameObject* target = Make("target");
    target->AddComponent<Recorder>();
    auto* plain = pravix::NewObject<BaseEventRecord>(nullptr);
    EXPECT_THROW(EventDispatch::GetDownFunction()(target->GetComponent<Recorder>(), plain), pravix::ArgumentException*);
    ExpectLoggedLine("ArgumentException: Invalid type: BaseEventRecord passed to event expecting PointerEventRecord");
    LogCapture log;
    EXPECT_TRUE(EventDispatch::Execute<PointerDownHandler>(target, plain, EventDispatch::GetDownFunction()));
    EXPECT_TRUE(log.Contains("PointerEventRecord"));
}

TEST_F(UiEventDispatchTest, UpwardSendingReachesOnlyTheNearestHandler)
{
    GameObject* root = Make("root");
    root->AddComponent<Recorder>();
    GameObject* middle = Make("middle", root);
    middle->AddComponent<Recorder>();
    GameObject* leaf = Make("leaf", middle);

    EXPECT_EQ(EventDispatch::ExecuteUpHierarchy<PointerDownHandler>(leaf, record, EventDispatch::GetDownFunction()),
              middle);
    EXPECT_EQ(Received(), Strings{"middle.PointerDown"});
    EXPECT_EQ(EventDispatch::FindHandlerUpHierarchy<PointerDownHandler>(leaf), middle);
    EXPECT_EQ(EventDispatch::FindHandlerUpHierarchy<PointerDownHandler>(root), root);
    EXPECT_EQ(EventDispatch::FindHandlerUpHierarchy<PointerDownHandler>(nullptr), nullptr);
    EXPECT_EQ(
        EventDispatch::ExecuteUpHierarchy<PointerDownHandler>(Make("alone"), record, EventDispatch::GetDownFunction()),
        nullptr);
}

TEST_F(UiEventDispatchTest, AnUpwardSendFromInsideAHandlerLeavesTheOuterWalkIntact)
{
    // The handler on "lower" sends upward from a deeper hierarchy while the outer walk is at its second
    // transform; sharing one chain list, the outer walk would then name the nested chain's second object.
    GameObject* top = Make("top");
    top->AddComponent<Recorder>();
    GameObject* lower = Make("lower", top);
    auto* nestedSender = lower->AddComponent<Recorder>();
    GameObject* elsewhere = Make("elsewhere");
    GameObject* deep = Make("deep", Make("deepParent", elsewhere));
    elsewhere->AddComponent<Recorder>();

    std::function<void(BaseEventRecord*)> sendElsewhere = [&](BaseEventRecord* inner)
    { EventDispatch::ExecuteUpHierarchy<PointerClickHandler>(deep, inner, EventDispatch::GetClickFunction()); };
    nestedSender->actOn = "PointerDown";
    nestedSender->action = &sendElsewhere;
    lower->AddComponent<DownOnly>();

    GameObject* start = Make("start", lower);
    EXPECT_EQ(EventDispatch::ExecuteUpHierarchy<PointerDownHandler>(start, record, EventDispatch::GetDownFunction()),
              lower);
    EXPECT_EQ(Received(), (Strings{"lower.PointerDown", "elsewhere.PointerClick", "lower.DownOnly"}));
}

TEST_F(UiEventDispatchTest, TriggerEntriesOfOneIdAllRunInListOrder)
{
    auto* trigger = Make("trigger")->AddComponent<EventTrigger>();
    ASSERT_NE(trigger->GetTriggers(), nullptr);
    EXPECT_EQ(trigger->GetTriggers()->Count(), 0);
    Strings calls;
    auto addEntry = [&](EventTriggerType id, const char* name)
    {
        auto* entry = pravix::NewObject<EventTriggerEntry>();
        entry->eventID = id;
        entry->callback->AddListener(
            EventTriggerCallback::Action::Create([&calls, name](BaseEventRecord*) { calls.push_back(name); }));
        trigger->GetTriggers()->Add(entry);
    };
    addEntry(EventTriggerType::PointerClick, "first");
    addEntry(EventTriggerType::PointerDown, "down");
    addEntry(EventTriggerType::PointerClick, "second");

    EXPECT_TRUE(EventDispatch::Execute<PointerClickHandler>(trigger->GetGameObject(), record,
                                                            EventDispatch::GetClickFunction()));
    EXPECT_EQ(calls, (Strings{"first", "second"}));
}
} // namespace
} // namespace TessalyEngine::UI::testing
