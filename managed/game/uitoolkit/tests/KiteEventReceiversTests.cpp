#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Collider.h"
#include "managed/game/uitoolkit/receivers/KiteEventListener.h"
#include "managed/game/uitoolkit/receivers/KiteEventTrigger.h"
#include "managed/game/uitoolkit/receivers/KiteForwardEvents.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

class KiteEventReceiversTest : public UiToolkitTest
{
protected:
    ~KiteEventReceiversTest() override { KiteEventTrigger::running = nullptr; }

    GameObject* Box(const char* name) { return MakeBox(name, Vector3(), Vector3(1.0f, 1.0f, 1.0f)); }

    // Notes the event's name whenever the entry runs.
    EventDelegate::Handler* Note(const char* name)
    {
        return EventDelegate::Handler::Create([this, name] { heard.push_back(name); });
    }

    std::vector<std::string> heard;
};

TEST_F(KiteEventReceiversTest, AListenerBehindADisabledColliderHearsDragsOnly)
{
    GameObject* object = Box("listened");
    KiteEventListener* listener = KiteEventListener::Attach(object);
    EXPECT_EQ(KiteEventListener::Attach(object), listener);
    EXPECT_EQ(object->CollectComponents<KiteEventListener>()->Length(), 1);

    GameObject* sender = nullptr;
    listener->onClick = KiteEventListener::VoidCallback::Create(
        [&](GameObject* from)
        {
            heard.push_back("click");
            sender = from;
        });
    listener->onDragStart = KiteEventListener::VoidCallback::Create([&](GameObject*) { heard.push_back("start"); });
    listener->onDrag = KiteEventListener::VectorCallback::Create(
        [&](GameObject*, Vector2 delta) { heard.push_back("drag " + std::to_string(static_cast<int>(delta.x))); });
    listener->onDragEnd = KiteEventListener::VoidCallback::Create([&](GameObject*) { heard.push_back("end"); });
    listener->onHover = KiteEventListener::StateCallback::Create([&](GameObject*, bool over)
                                                                 { heard.push_back(over ? "over" : "out"); });

    listener->OnClick();
    listener->OnHover(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "out"}));
    EXPECT_EQ(sender, object);

    heard.clear();
    object->GetComponent<TessalyEngine::Collider>()->SetEnabled(false);
    listener->OnClick();
    listener->OnHover(true);
    listener->OnDragStart();
    listener->OnDrag(Vector2(4.0f, 0.0f));
    listener->OnDragEnd();
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "drag 4", "end"}));
    // Without any collider nothing gated passes.
    EXPECT_FALSE(MakeWith<KiteEventListener>("bare")->AcceptsEvents());
}

TEST_F(KiteEventReceiversTest, ATriggerRunsTheListOfTheEventsState)
{
    auto* trigger = Box("trigger")->AddComponent<KiteEventTrigger>();
    EventDelegate::Add(trigger->onHoverOver.Get(), Note("over"));
    EventDelegate::Add(trigger->onHoverOut.Get(), Note("out"));
    EventDelegate::Add(trigger->onRelease.Get(), Note("release"));
    EventDelegate::Add(trigger->onDrag.Get(), Note("drag"));
    trigger->OnHover(false);
    trigger->OnPress(false);
    trigger->OnDrag(Vector2());
    EXPECT_EQ(heard, (std::vector<std::string>{"out", "release", "drag"}));
}

TEST_F(KiteEventReceiversTest, ATriggerDoesNotRunInsideAnotherTriggersList)
{
    auto* first = Box("first")->AddComponent<KiteEventTrigger>();
    auto* second = Box("second")->AddComponent<KiteEventTrigger>();
    EventDelegate::Add(second->onClick.Get(), Note("second"));
    KiteEventTrigger* runningSeen = nullptr;
    EventDelegate::Add(first->onClick.Get(), EventDelegate::Handler::Create(
                                                 [&]
                                                 {
                                                     heard.push_back("first");
                                                     runningSeen = KiteEventTrigger::running.Get();
                                                     second->OnClick();
                                                 }));
    first->OnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_EQ(runningSeen, first);
    EXPECT_EQ(KiteEventTrigger::running.Get(), nullptr);
    second->OnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(KiteEventReceiversTest, AForwarderResendsTheChosenEventsWithTheirArguments)
{
    auto* forward = MakeWith<KiteForwardEvents>("forwarder");
    GameObject* target = Box("target");
    KiteEventListener* listener = KiteEventListener::Attach(target);
    listener->onPress = KiteEventListener::StateCallback::Create(
        [&](GameObject*, bool pressed) { heard.push_back(pressed ? "pressed" : "released"); });
    listener->onScroll = KiteEventListener::FloatCallback::Create(
        [&](GameObject*, float delta) { heard.push_back("scroll " + std::to_string(static_cast<int>(delta))); });
    forward->OnPress(true);
    forward->target = target;
    forward->OnPress(true);
    forward->onPress = true;
    forward->onScroll = true;
    forward->OnPress(true);
    forward->OnScroll(3.0f);
    forward->OnClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "scroll 3"}));
}
} // namespace
} // namespace Game
