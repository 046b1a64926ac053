#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/YieldInstructions.h"

namespace Game
{
std::vector<std::string> g_Steps;

// Waits as many advances as it was given.
class Countdown : public TessalyEngine::CustomWaitBase
{
    PRAVIX_OBJECT(Countdown, TessalyEngine::CustomWaitBase)
public:
    explicit Countdown(int32_t steps) : m_Steps(steps) {}
    bool KeepWaiting() override { return m_Steps-- > 0; }

private:
    int32_t m_Steps = 0;
};

class Waiter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Waiter, TessalyEngine::PravixBehaviour)
public:
    Waiter() = default;

    pravix::Routine Seconds(float seconds)
    {
        g_Steps.push_back("seconds begin");
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
        g_Steps.push_back("seconds end");
    }
    pravix::Routine EndOfFrame()
    {
        g_Steps.push_back("end-of-frame begin");
        co_yield pravix::NewObject<TessalyEngine::WaitForEndOfFrame>();
        g_Steps.push_back("end-of-frame end");
    }
    pravix::Routine Fixed()
    {
        g_Steps.push_back("fixed begin");
        co_yield pravix::NewObject<TessalyEngine::WaitForFixedUpdate>();
        g_Steps.push_back("fixed end");
    }
    pravix::Routine Inner()
    {
        g_Steps.push_back("inner begin");
        co_yield nullptr;
        g_Steps.push_back("inner end");
    }
    pravix::Routine Outer()
    {
        g_Steps.push_back("outer begin");
        co_yield Inner().Get();
        g_Steps.push_back("outer end");
    }
    pravix::Routine Custom(int32_t steps)
    {
        g_Steps.push_back("custom begin");
        co_yield pravix::NewObject<Countdown>(steps);
        g_Steps.push_back("custom end");
    }
    pravix::Routine Awaiting(const char* name)
    {
        g_Steps.push_back(std::string(name) + " begin");
        co_yield s_Awaited.Get();
        g_Steps.push_back(std::string(name) + " end");
    }
    pravix::Routine Throwing()
    {
        g_Steps.push_back("throwing begin");
        co_yield nullptr;
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("coroutine broke")));
    }

    static inline pravix::Ref<TessalyEngine::Coroutine> s_Awaited;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Countdown, TessalyEngine::CustomWaitBase, "Game.dll", "Game", "Countdown")
{
    c.Method("get_keepWaiting", &Game::Countdown::KeepWaiting, pravix::kMethodVirtual);
}
PRAVIX_DEFINE_CLASS(Game::Waiter, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Waiter") {}

namespace
{
using Game::g_Steps;

class YieldInstructions : public ApplicationServicesTest
{
protected:
    void SetUp() override
    {
        ApplicationServicesTest::SetUp();
        g_Steps.clear();
        m_GameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Waiter"));
        m_Waiter = static_cast<Game::Waiter*>(m_GameObject->AddComponent(TypeOf<Game::Waiter>()));
    }
    void TearDown() override
    {
        Game::Waiter::s_Awaited = nullptr;
        TessalyEngine::Object::DestroyImmediate(m_GameObject);
        ApplicationServicesTest::TearDown();
    }
    // The steps a frame took: its fixed step, the passes after Update and LateUpdate, and the end of frame.
    std::vector<std::string> Frame()
    {
        g_Steps.clear();
        m_Clock.m_Frame++;
        m_DelayedCalls->Update(kRunFixedFrameRate);
        g_Steps.push_back("|fixed");
        m_DelayedCalls->Update(kRunDynamicFrameRate);
        g_Steps.push_back("|update");
        m_DelayedCalls->Update(kEndOfFrame);
        return g_Steps;
    }
    std::vector<std::string> Started(pravix::Routine routine)
    {
        g_Steps.clear();
        m_Waiter->StartCoroutine(routine.Get());
        return g_Steps;
    }

    TessalyEngine::GameObject* m_GameObject = nullptr;
    Game::Waiter* m_Waiter = nullptr;
};

using Steps = std::vector<std::string>;
} // namespace

TEST_F(YieldInstructions, EachWaitContinuesInItsOwnPassOfTheFrame)
{
    EXPECT_EQ(Started(m_Waiter->EndOfFrame()), Steps({"end-of-frame begin"}));
    m_DelayedCalls->Update(kEndOfFrame);
    EXPECT_EQ(g_Steps, Steps({"end-of-frame begin", "end-of-frame end"})) << "at the end of the same frame";

    Started(m_Waiter->Fixed());
    EXPECT_EQ(Frame(), Steps({"fixed end", "|fixed", "|update"}));

    Started(m_Waiter->Seconds(0.0f));
    EXPECT_EQ(Frame(), Steps({"|fixed", "seconds end", "|update"})) << "the next frame, after Update";

    // The frame clock ticks one second per frame.
    Started(m_Waiter->Seconds(2.0f));
    EXPECT_EQ(Frame(), Steps({"|fixed", "|update"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "seconds end", "|update"}));
}

TEST_F(YieldInstructions, ANestedCoroutineOrCustomWaitHoldsItsCallerUntilItEnds)
{
    EXPECT_EQ(Started(m_Waiter->Outer()), Steps({"outer begin", "inner begin"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "inner end", "outer end", "|update"}));

    EXPECT_EQ(Started(m_Waiter->Custom(2)), Steps({"custom begin"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "|update"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "custom end", "|update"}));

    // A wait that is over at its first test still continues on a later frame.
    EXPECT_EQ(Started(m_Waiter->Custom(0)), Steps({"custom begin"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "custom end", "|update"}));
}

TEST_F(YieldInstructions, OnlyOneCoroutineMayWaitForAnother)
{
    Game::Waiter::s_Awaited = m_Waiter->StartCoroutine(m_Waiter->Inner().Get());
    ASSERT_NE(Game::Waiter::s_Awaited.Get(), nullptr);
    Started(m_Waiter->Awaiting("first"));
    LogCapture log;
    EXPECT_EQ(Started(m_Waiter->Awaiting("second")), Steps({"second begin"}));
    EXPECT_TRUE(log.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                             "can wait for another coroutine!"));
    EXPECT_EQ(Frame(), Steps({"|fixed", "inner end", "first end", "|update"}));
    EXPECT_EQ(Frame(), Steps({"|fixed", "|update"})) << "the second never continues";

    // The awaited coroutine has finished: waiting for it continues at once.
    EXPECT_EQ(Started(m_Waiter->Awaiting("late")), Steps({"late begin", "late end"}));
}

TEST_F(YieldInstructions, ACoroutineThatThrowsEndsAndSoDoesTheOneWaitingForIt)
{
    ExpectLoggedLine("InvalidOperationException: coroutine broke");
    Game::Waiter::s_Awaited = m_Waiter->StartCoroutine(m_Waiter->Throwing().Get());
    Started(m_Waiter->Awaiting("waiter"));
    LogCapture log;
    EXPECT_EQ(Frame(), Steps({"|fixed", "|update"}));
    EXPECT_TRUE(log.Contains("coroutine broke"));
    EXPECT_EQ(Frame(), Steps({"|fixed", "|update"}));
}

TEST_F(YieldInstructions, ARealtimeWaitCountsRealSecondsWhateverTheTimeScale)
{
    m_Time->SetTimeScale(0.0f);
    m_Time->Update();
    auto* wait = pravix::NewObject<TessalyEngine::RealtimeWait>(2.0f);
    s_RealTime += 1.5;
    EXPECT_TRUE(wait->KeepWaiting());
    s_RealTime += 0.6;
    EXPECT_FALSE(wait->KeepWaiting());
}

TEST_F(YieldInstructions, TheSchedulerReadsTheSecondsRightAfterTheObjectHeader)
{
    const pravix::Class* klass = TessalyEngine::WaitForSeconds::StaticClass();
    ASSERT_EQ(klass->fields.size(), 1u);
    EXPECT_EQ(klass->fields[0].offset, 16);
    EXPECT_STREQ(klass->fields[0].name, "seconds");
}
