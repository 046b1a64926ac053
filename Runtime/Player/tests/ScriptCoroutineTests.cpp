#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Player/tests/ScriptPlayerLoopHarness.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace
{
using Calls = std::vector<std::string>;

class ScriptCoroutines : public ScriptPlayerLoopHarness
{
protected:
    void SetUp() override
    {
        ScriptPlayerLoopHarness::SetUp();
        m_Walker = &NewScriptedObject("W", "Walker");
        RunFrame();
    }

    // Starts the coroutine from the walker's Update in the next frame, as a script would.
    void StartInNextUpdate(const char* method)
    {
        harness::Recorder::s_ActionOwner = "W";
        harness::Recorder::s_Action = [this, method] { StartCoroutineManaged(*m_Walker, method, nullptr); };
    }

    // A frame's calls without the fixed steps, whose count depends on the clock alone.
    Calls Frame()
    {
        Calls calls = RunFrame();
        calls.erase(std::remove(calls.begin(), calls.end(), "W.FixedUpdate"), calls.end());
        return calls;
    }

    PravixBehaviour* m_Walker = nullptr;
};

TEST_F(ScriptCoroutines, AYieldOfNullResumesAfterUpdateInTheNextFrame)
{
    StartInNextUpdate("YieldNull");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.null0", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.null1", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.null2", "W.LateUpdate"}));
    EXPECT_TRUE(m_Walker->GetCoroutines().IsEmpty());
}

TEST_F(ScriptCoroutines, WaitForSecondsFollowsScaledTimeAndStandsStillAtTimeScaleZero)
{
    StartInNextUpdate("WaitSeconds");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.seconds0", "W.LateUpdate"}));
    Time().SetTimeScale(0.0f);
    for (int frame = 0; frame < 8; frame++)
        EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"})) << "frozen, frame " << frame;
    Time().SetTimeScale(1.0f);
    // 0.12 s at 0.05 s a frame: the third frame after the clock runs again.
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.seconds1", "W.LateUpdate"}));
}

TEST_F(ScriptCoroutines, WaitForFixedUpdateAndWaitForEndOfFrameResumeAtTheirSteps)
{
    StartInNextUpdate("WaitFixed");
    RunFrame();
    Calls calls;
    for (int frame = 0; frame < 3 && std::find(calls.begin(), calls.end(), "W.fixed1") == calls.end(); frame++)
        calls = RunFrame();
    EXPECT_EQ(calls, (Calls{"W.FixedUpdate", "W.fixed1", "W.Update", "W.LateUpdate"}))
        << "in the next fixed step, after FixedUpdate";

    StartInNextUpdate("WaitEnd");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.end0", "W.LateUpdate", "W.end1"})) << "after the frame rendered";
}

TEST_F(ScriptCoroutines, ACoroutineWaitingOnAnotherResumesWhenThatOneEnds)
{
    StartInNextUpdate("Outer");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.outer0", "W.inner0", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.inner1", "W.outer1", "W.LateUpdate"}))
        << "inside the step in which the nested one finished";

    // A coroutine that ended in its first step: the waiter resumes in the next frame.
    harness::Walker::s_Awaited = StartCoroutineManaged(*m_Walker, "Quick", nullptr);
    StartInNextUpdate("WaitForStarted");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.waiting0", "W.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.waiting1", "W.LateUpdate"}));
    EXPECT_TRUE(m_Walker->GetCoroutines().IsEmpty());
}

TEST_F(ScriptCoroutines, StoppingAndDeactivatingEndCoroutinesWhileDisablingDoesNot)
{
    StartCoroutineManaged(*m_Walker, "Forever", nullptr);
    m_Walker->SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"W.forever"})) << "a disabled behaviour's coroutines keep running";
    m_Walker->SetEnabled(true);

    StopCoroutineByName(*m_Walker, "Forever");
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"}));

    StartCoroutineManaged(*m_Walker, "Forever", nullptr);
    StartCoroutineManaged(*m_Walker, "YieldNull", nullptr);
    GameObject& gameObject = *m_Walker->GetGameObjectPtr();
    gameObject.SetActive(false);
    EXPECT_TRUE(m_Walker->GetCoroutines().IsEmpty());
    gameObject.SetActive(true);
    harness::Journal().clear();
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"})) << "reactivation restarts nothing";

    StartCoroutineManaged(*m_Walker, "Forever", nullptr);
    StopAllCoroutines(*m_Walker);
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"}));
}

TEST_F(ScriptCoroutines, AWaitOnACoroutineOfADestroyedBehaviourEndsTheWaiter)
{
    PravixBehaviour& other = NewScriptedObject("O", "Walker");
    harness::Walker::s_Awaited = StartCoroutineManaged(other, "Forever", nullptr);
    StartCoroutineManaged(*m_Walker, "WaitForStarted", nullptr);
    ASSERT_FALSE(m_Walker->GetCoroutines().IsEmpty());

    DestroyObjectChecked(other.GetGameObjectPtr(), false);
    EXPECT_TRUE(m_Walker->GetCoroutines().IsEmpty()) << "nothing would ever resume it";
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.LateUpdate"}));
}

TEST_F(ScriptCoroutines, ACoroutineThatThrowsOnItsFirstStepIsLoggedAndItsOwnerRunsOn)
{
    ManagedExceptionContexts exceptions;
    EXPECT_EQ(nullptr, StartCoroutineManaged(*m_Walker, "Throwing", nullptr));
    EXPECT_EQ(exceptions.Get(), (std::vector<int32_t>{m_Walker->GetInstanceID()}));
    EXPECT_TRUE(m_Walker->GetCoroutines().IsEmpty());

    StartInNextUpdate("Outer");
    Frame();
    EXPECT_EQ(Frame(), (Calls{"W.Update", "W.inner1", "W.outer1", "W.LateUpdate"}));
    EXPECT_EQ(1u, exceptions.Get().size());
}
} // namespace
