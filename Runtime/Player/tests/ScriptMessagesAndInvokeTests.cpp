#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Player/tests/ScriptPlayerLoopHarness.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptDestroy.h"
#include "Runtime/Scripting/ScriptInvoke.h"
#include "Runtime/Scripting/ScriptMessages.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using Calls = std::vector<std::string>;

class ScriptHierarchyMessages : public ScriptPlayerLoopHarness
{
protected:
    GameObject& NewChild(const char* name, GameObject& parent)
    {
        GameObject& child = *NewScriptedObject(name, "Recorder").GetGameObjectPtr();
        static_cast<Transform*>(child.FindTransform())
            ->SetParent(static_cast<Transform*>(parent.FindTransform()), kWorldPositionStays);
        return child;
    }
    void Act(const char* owner, std::function<void()> action)
    {
        harness::Recorder::s_PingActionOwner = owner;
        harness::Recorder::s_PingAction = std::move(action);
        harness::Journal().clear();
    }
};

TEST_F(ScriptHierarchyMessages, SendMessageUpwardsSkipsAnAncestorThatAReceiverDestroyed)
{
    GameObject& root = *NewScriptedObject("Root", "Recorder").GetGameObjectPtr();
    GameObject& parent = NewChild("Parent", root);
    GameObject& child = NewChild("Child", parent);
    Act("Root", nullptr);
    EXPECT_TRUE(SendMessageUpwards(child, "Ping", nullptr, 0));
    EXPECT_EQ(harness::Journal(), (Calls{"Child.Ping", "Parent.Ping", "Root.Ping"}));

    // The parent goes with the child's subtree while the child's receiver runs.
    Act("Child", [&] { DestroyObjectChecked(&parent, false); });
    EXPECT_TRUE(SendMessageUpwards(child, "Ping", nullptr, 0));
    EXPECT_EQ(harness::Journal(), (Calls{"Child.Ping", "Child.OnDisable", "Parent.OnDisable", "Parent.OnDestroy",
                                         "Child.OnDestroy", "Root.Ping"}));
}

TEST_F(ScriptHierarchyMessages, BroadcastFollowsTheChildrenAsTheyWereWhenItReachedThem)
{
    GameObject& root = *NewScriptedObject("Root", "Recorder").GetGameObjectPtr();
    GameObject& first = NewChild("First", root);
    NewChild("Grandchild", first);
    GameObject& second = NewChild("Second", root);
    Act("First",
        [&]
        {
            DestroyObjectChecked(&second, false);
            NewChild("Late", root);
        });
    EXPECT_TRUE(BroadcastMessage(root, "Ping", nullptr, 0));
    EXPECT_EQ(harness::Journal(), (Calls{"Root.Ping", "First.Ping", "Second.OnDisable", "Second.OnDestroy",
                                         "Late.Awake", "Late.OnEnable", "Grandchild.Ping"}));
}

TEST_F(ScriptHierarchyMessages, DestroyWithoutDelaySwitchesOffTheObjectAndItsChildrenAtOnce)
{
    auto enabled = [](GameObject& g) { return g.GetComponentAtIndex(1).GetEnabled(); };
    GameObject& later = *NewScriptedObject("Later", "Recorder").GetGameObjectPtr();
    NewChild("LaterChild", later);
    const int32_t laterID = later.GetInstanceID();
    DestroyObjectFromScript(laterID, 0.2f);
    EXPECT_TRUE(enabled(later)) << "a delayed Destroy leaves the behaviours running until it is due";
    for (int frame = 0; frame < 4; frame++)
    {
        EXPECT_NE(nullptr, InstanceIDToObjectThreadSafe(laterID, 0)) << "frame " << frame;
        RunFrame();
    }
    RunFrame();
    RunFrame();
    EXPECT_EQ(nullptr, InstanceIDToObjectThreadSafe(laterID, 0));

    GameObject& root = *NewScriptedObject("Root", "Recorder").GetGameObjectPtr();
    GameObject& child = NewChild("Child", root);
    GameObject& grandchild = NewChild("Grandchild", child);
    harness::Journal().clear();
    DestroyObjectFromScript(root.GetInstanceID(), 0.0f);
    EXPECT_EQ(harness::Journal(), (Calls{"Root.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(enabled(root));
    EXPECT_FALSE(enabled(child));
    EXPECT_TRUE(enabled(grandchild)) << "deeper descendants wait for the destruction itself";
    const int32_t rootID = root.GetInstanceID();
    RunFrame();
    EXPECT_EQ(nullptr, InstanceIDToObjectThreadSafe(rootID, 0));
}

using ScriptInvoke = ScriptPlayerLoopHarness;

TEST_F(ScriptInvoke, InvokeRunsOnceAtItsTimeAndInvokeRepeatingUntilCancelled)
{
    PravixBehaviour& a = NewScriptedObject("A", "Recorder");
    PravixBehaviour& b = NewScriptedObject("B", "Recorder");
    RunFrame();
    auto ticks = [](const Calls& calls, const char* name)
    { return static_cast<int>(std::count(calls.begin(), calls.end(), std::string(name) + ".Tick")); };

    ScheduleInvoke(a, pravix::Str("Tick"), 0.12f, 0.0f);
    ScheduleInvoke(b, pravix::Str("Tick"), 0.0f, 0.1f);
    EXPECT_TRUE(IsInvokingByName(a, pravix::Str("Tick")));
    EXPECT_FALSE(IsInvokingByName(a, pravix::Str("Other")));
    std::vector<int> aTicks;
    std::vector<int> bTicks;
    for (int frame = 0; frame < 6; frame++)
    {
        const Calls& calls = RunFrame();
        aTicks.push_back(ticks(calls, "A"));
        bTicks.push_back(ticks(calls, "B"));
    }
    EXPECT_EQ(aTicks, (std::vector<int>{0, 0, 1, 0, 0, 0})) << "due 0.12 s on: the third frame reaches it";
    EXPECT_EQ(bTicks, (std::vector<int>{1, 0, 1, 0, 1, 0})) << "every 0.1 s";
    EXPECT_FALSE(IsInvokingByName(a, pravix::Str("Tick"))) << "a one-shot invoke is gone once it ran";
    EXPECT_TRUE(IsInvokingAny(b));

    ScheduleInvoke(a, pravix::Str("Tick"), 0.0f, 0.1f);
    CancelInvokeByName(b, pravix::Str("Tick"));
    EXPECT_FALSE(IsInvokingAny(b));
    EXPECT_TRUE(IsInvokingAny(a)) << "other behaviours keep theirs";
    CancelAllInvokes(a);
    for (int frame = 0; frame < 4; frame++)
        EXPECT_EQ(0, ticks(RunFrame(), "A") + ticks(harness::Journal(), "B"));
}

TEST_F(ScriptInvoke, ARepeatRateAtOrBelowTheMinimumIsRefusedWithTheManagedException)
{
    PravixBehaviour& a = NewScriptedObject("A", "Recorder");
    for (float rate : {0.00001f, -1.0f})
    {
        try
        {
            ScheduleInvoke(a, pravix::Str("Tick"), 0.0f, rate);
            ADD_FAILURE() << "rate " << rate << " was accepted";
        }
        catch (pravix::Exception* exception)
        {
            EXPECT_EQ("Invoke repeat rate has to be larger than 0.00001F)", exception->GetMessage()->ToUTF8());
        }
        EXPECT_FALSE(IsInvokingAny(a));
    }
    ScheduleInvoke(a, pravix::Str("Tick"), 0.0f, 0.00002f);
    EXPECT_TRUE(IsInvokingAny(a));
}
} // namespace
