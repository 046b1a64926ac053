#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/BoundedWait.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/YieldInstructions.h"

namespace Game
{
int32_t g_GuardsRun = 0;

// What a routine's scope guard does: a count raised for another routine is lowered on every exit.
struct CountOnExit
{
    CountOnExit() = default;
    CountOnExit(const CountOnExit&) = delete;
    ~CountOnExit() { g_GuardsRun++; }
};

class Guarded : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Guarded, TessalyEngine::PravixBehaviour)
public:
    Guarded() = default;

    pravix::Routine Hold()
    {
        CountOnExit guard;
        for (;;)
        {
            steps++;
            co_yield nullptr;
        }
    }
    pravix::Routine HoldSeconds()
    {
        CountOnExit guard;
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1000.0f);
        steps++;
    }
    pravix::Routine HoldNested()
    {
        CountOnExit guard;
        co_yield Hold().Get();
        steps++;
    }
    pravix::Routine EndsAfterOneFrame()
    {
        CountOnExit guard;
        co_yield nullptr;
    }
    pravix::Routine Throws()
    {
        CountOnExit guard;
        co_yield nullptr;
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("broke mid-wait")));
    }
    pravix::Routine StopsItself()
    {
        CountOnExit guard;
        co_yield nullptr;
        StopAllCoroutines();
        co_yield nullptr;
        steps++;
    }
    pravix::Routine WaitsForBusy(int32_t maxFrames)
    {
        CountOnExit guard;
        co_yield TessalyEngine::WaitWhileBounded([this] { return busy; }, maxFrames, "busy", this).Get();
        steps++;
    }

    int32_t steps = 0;
    bool busy = true;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Guarded, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Guarded")
{
    c.Method("Hold", &Game::Guarded::Hold);
}

namespace
{
using EngineObject = TessalyEngine::Object;
using ManagedGameObject = TessalyEngine::GameObject;

class CoroutineCleanUp : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        Game::g_GuardsRun = 0;
        m_GameObject = pravix::NewObject<ManagedGameObject>(pravix::Str("Guarded"));
        m_Script = static_cast<Game::Guarded*>(m_GameObject->AddComponent(TypeOf<Game::Guarded>()));
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            EngineObject::DestroyImmediate(m_GameObject);
        EngineApiTest::TearDown();
    }
    void RunFrames(int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            RunFrame();
    }

    ManagedGameObject* m_GameObject = nullptr;
    Game::Guarded* m_Script = nullptr;
};

struct StopPath
{
    const char* name;
    bool startedByName;
    std::function<void(CoroutineCleanUp&, ManagedGameObject*&, Game::Guarded*, pravix::Object* routine,
                       TessalyEngine::Coroutine* handle)>
        stop;
};
} // namespace

TEST_F(CoroutineCleanUp, EveryStopRunsTheStoppedFramesGuardsOnceAndTheFrameNeverStepsAgain)
{
    const StopPath paths[] = {
        {"StopCoroutine by name", true,
         [](auto&, auto&, Game::Guarded* s, auto*, auto*) { s->StopCoroutine(pravix::Str("Hold")); }},
        {"StopCoroutine by enumerator", false,
         [](auto&, auto&, Game::Guarded* s, pravix::Object* routine, auto*)
         { s->StopCoroutine(static_cast<pravix::IEnumerator*>(static_cast<pravix::Enumerator*>(routine))); }},
        {"StopCoroutine by handle", false,
         [](auto&, auto&, Game::Guarded* s, auto*, TessalyEngine::Coroutine* handle) { s->StopCoroutine(handle); }},
        {"StopAllCoroutines", false, [](auto&, auto&, Game::Guarded* s, auto*, auto*) { s->StopAllCoroutines(); }},
        {"game object deactivated", false,
         [](auto&, ManagedGameObject*& go, auto*, auto*, auto*) { go->SetActive(false); }},
        {"game object destroyed at once", false,
         [](auto&, ManagedGameObject*& go, auto*, auto*, auto*)
         {
             EngineObject::DestroyImmediate(go);
             go = nullptr;
         }},
    };
    for (const StopPath& path : paths)
    {
        SCOPED_TRACE(path.name);
        if (m_GameObject == nullptr)
        {
            m_GameObject = pravix::NewObject<ManagedGameObject>(pravix::Str("Guarded"));
            m_Script = static_cast<Game::Guarded*>(m_GameObject->AddComponent(TypeOf<Game::Guarded>()));
        }
        m_GameObject->SetActive(true);
        Game::g_GuardsRun = 0;
        m_Script->steps = 0;
        pravix::Routine routine = path.startedByName ? pravix::Routine() : m_Script->Hold();
        TessalyEngine::Coroutine* handle = path.startedByName ? m_Script->StartCoroutine(pravix::Str("Hold"))
                                                              : m_Script->StartCoroutine(routine.Get());
        ASSERT_NE(handle, nullptr);
        RunFrames(2);
        ASSERT_EQ(m_Script->steps, 3);
        EXPECT_EQ(Game::g_GuardsRun, 0) << "a running coroutine keeps its frame";

        Game::Guarded* script = m_Script;
        path.stop(*this, m_GameObject, script, routine.Get(), handle);
        EXPECT_EQ(Game::g_GuardsRun, 1) << "the guard runs as the coroutine stops";
        if (m_GameObject != nullptr)
        {
            RunFrames(3);
            EXPECT_EQ(m_Script->steps, 3);
        }
        EXPECT_EQ(Game::g_GuardsRun, 1) << "and never again";
    }
}

TEST_F(CoroutineCleanUp, AStoppedWaitOnTimeOrOnANestedCoroutineRunsEveryFramesGuard)
{
    m_Script->StartCoroutine(m_Script->HoldSeconds().Get());
    m_Script->StartCoroutine(m_Script->HoldNested().Get());
    RunFrames(2);
    m_Script->StopAllCoroutines();
    EXPECT_EQ(Game::g_GuardsRun, 3) << "the timed wait, the caller and the nested coroutine it waits for";
    RunFrames(2);
    EXPECT_EQ(Game::g_GuardsRun, 3);
}

TEST_F(CoroutineCleanUp, AnEndedOrThrowingOrSelfStoppingCoroutineRunsItsGuardOnce)
{
    ExpectLoggedLine("InvalidOperationException: broke mid-wait");
    m_Script->StartCoroutine(m_Script->EndsAfterOneFrame().Get());
    RunFrame();
    EXPECT_EQ(Game::g_GuardsRun, 1);
    {
        LogCapture log;
        m_Script->StartCoroutine(m_Script->Throws().Get());
        RunFrame();
        EXPECT_TRUE(log.Contains("broke mid-wait"));
    }
    EXPECT_EQ(Game::g_GuardsRun, 2);
    m_Script->StartCoroutine(m_Script->StopsItself().Get());
    RunFrame();
    EXPECT_EQ(Game::g_GuardsRun, 3) << "its frame goes when the step that stopped it yields";
    RunFrames(2);
    EXPECT_EQ(m_Script->steps, 0);
    EXPECT_EQ(Game::g_GuardsRun, 3);
}

TEST_F(CoroutineCleanUp, ADisabledBehavioursCoroutineGoesOnAndEndsOnce)
{
    m_Script->StartCoroutine(m_Script->EndsAfterOneFrame().Get());
    m_Script->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(Game::g_GuardsRun, 1);
}

TEST_F(CoroutineCleanUp, ABoundedWaitEndsWhenItsConditionDoesOrWhenItsBoundFires)
{
    m_Script->StartCoroutine(m_Script->WaitsForBusy(10).Get());
    RunFrames(3);
    m_Script->busy = false;
    RunFrames(2);
    EXPECT_EQ(m_Script->steps, 1);
    EXPECT_EQ(Game::g_GuardsRun, 1);

    m_Script->busy = true;
    LogCapture log;
    m_Script->StartCoroutine(m_Script->WaitsForBusy(5).Get());
    RunFrames(4);
    EXPECT_EQ(m_Script->steps, 1) << "still within its bound";
    EXPECT_FALSE(log.Contains("Gave up waiting"));
    RunFrame();
    EXPECT_EQ(m_Script->steps, 2);
    EXPECT_TRUE(log.Contains("Gave up waiting for busy after 5 frames"));
    EXPECT_EQ(Game::g_GuardsRun, 2);
}
