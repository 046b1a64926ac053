#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Player/tests/ScriptPlayerLoopHarness.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;
using ScriptLifecycle = ScriptPlayerLoopHarness;

TEST_F(ScriptLifecycle, ObjectsGoThroughAwakeEnableStartAndTheUpdatePassesInOrder)
{
    GameObject& a = *NewScriptedObject("A", "Recorder").GetGameObjectPtr();
    GameObject& b = *NewScriptedObject("B", "Recorder").GetGameObjectPtr();
    EXPECT_EQ(harness::Journal(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    // The clock moves 0.05 s a frame and the fixed step is 0.1 s: the first frame's check answers once,
    // then a fixed step every second frame.
    const Calls updates = {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"};
    const Calls fixedUpdates = {"A.FixedUpdate", "B.FixedUpdate"};
    auto frame = [&](Calls before, bool fixed)
    {
        if (fixed)
            before.insert(before.end(), fixedUpdates.begin(), fixedUpdates.end());
        before.insert(before.end(), updates.begin(), updates.end());
        return before;
    };
    EXPECT_EQ(RunFrame(), frame({"A.Start", "B.Start"}, true));
    EXPECT_EQ(RunFrame(), frame({}, false));
    EXPECT_EQ(RunFrame(), frame({}, false));
    EXPECT_EQ(RunFrame(), frame({}, true));
    EXPECT_EQ(RunFrame(), frame({}, false));
    EXPECT_EQ(RunFrame(), frame({}, true));

    harness::Journal().clear();
    DestroyObjectChecked(&a, false);
    DestroyObjectChecked(&b, false);
    EXPECT_EQ(harness::Journal(), (Calls{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_TRUE(RunFrame().empty());
}

TEST_F(ScriptLifecycle, ObjectsActivatedDeactivatedAndDestroyedMidFrameJoinAndLeaveAtOnce)
{
    NewScriptedObject("A", "Recorder");
    GameObject& b = *NewScriptedObject("B", "Recorder").GetGameObjectPtr();
    GameObject& c = NewGameObject("C");
    c.SetActive(false);
    AddScript(c, "Recorder");
    GameObject& d = *NewScriptedObject("D", "Recorder").GetGameObjectPtr();
    EXPECT_EQ(harness::Journal(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake", "D.OnEnable"}))
        << "an inactive game object's script gets nothing yet";
    RunFrame();

    harness::Recorder::s_ActionOwner = "A";
    harness::Recorder::s_Action = [&]
    {
        b.SetActive(false);
        c.SetActive(true);
        DestroyObjectChecked(&d, false);
    };
    EXPECT_EQ(RunFrame(), (Calls{"A.Update", "B.OnDisable", "C.Awake", "C.OnEnable", "D.OnDisable", "D.OnDestroy",
                                 "C.Start", "A.LateUpdate", "C.LateUpdate"}))
        << "a script registered during Update starts at the delayed-call pass after it and joins the late pass";
    EXPECT_EQ(RunFrame(), (Calls{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));

    harness::Journal().clear();
    b.SetActive(true);
    EXPECT_EQ(harness::Journal(), (Calls{"B.OnEnable"})) << "Awake and Start run once";
    EXPECT_EQ(RunFrame(), (Calls{"A.FixedUpdate", "C.FixedUpdate", "B.FixedUpdate", "A.Update", "C.Update", "B.Update",
                                 "A.LateUpdate", "C.LateUpdate", "B.LateUpdate"}));
}

TEST_F(ScriptLifecycle, AScriptThatDestroysItsOwnComponentRunsNothingMoreOfIt)
{
    PravixBehaviour& self = NewScriptedObject("A", "Recorder");
    RunFrame();
    harness::Recorder::s_ActionOwner = "A";
    harness::Recorder::s_Action = [&] { DestroyObjectChecked(&self, false); };
    EXPECT_EQ(RunFrame(), (Calls{"A.Update", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(RunFrame().empty());
}

TEST_F(ScriptLifecycle, ADisabledComponentIsAwokenOnlyAndStartsOnceEnabled)
{
    GameObject& gameObject = NewGameObject("A");
    PravixBehaviour& behaviour = AddBehaviour(gameObject);
    behaviour.SetEnabled(false);
    behaviour.SetScript(NewScript("Game", "Recorder").GetInstanceID(), nullptr);
    behaviour.AwakeAfterLoad(kActivateAwakeFromLoad);
    EXPECT_EQ(harness::Journal(), (Calls{"A.Awake"}));
    EXPECT_TRUE(RunFrame().empty());

    harness::Journal().clear();
    behaviour.SetEnabled(true);
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
    EXPECT_EQ(harness::Journal(), (Calls{"A.OnEnable", "A.OnDisable", "A.OnEnable"}));
    EXPECT_EQ(RunFrame(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}))
        << "the cancelled delayed Start did not run twice";
}

TEST_F(ScriptLifecycle, AScriptableObjectIsAwokenWhenMadeAndDisabledThenDestroyedWhenDestroyed)
{
    ManagedObjectPtr asset =
        CreateScriptableObjectFromType(ManagedClassGetSystemType(harness::RecordedAsset::StaticClass()), true);
    ASSERT_NE(nullptr, asset);
    EXPECT_EQ(harness::Journal(), (Calls{".Awake", ".OnEnable"}));
    harness::Journal().clear();
    DestroyObjectChecked(ManagedObjectGetNative(asset), false);
    EXPECT_EQ(harness::Journal(), (Calls{".OnDisable", ".OnDestroy"}));
}

TEST_F(ScriptLifecycle, AThrowingAwakeIsLoggedAgainstItsObjectAndLeavesItDisabledWithoutStart)
{
    ManagedExceptionContexts exceptions;
    PravixBehaviour& broken = NewScriptedObject("Broken", "ThrowingAwake");
    EXPECT_EQ(harness::Journal(), (Calls{"Broken.Awake"}));
    EXPECT_EQ(exceptions.Get(), (std::vector<int32_t>{broken.GetInstanceID()}));
    EXPECT_FALSE(broken.GetEnabled());
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(RunFrame().empty());
}
} // namespace
