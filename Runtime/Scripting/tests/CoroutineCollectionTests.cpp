#include <gtest/gtest.h>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"

namespace Game
{
class Spinner : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Spinner, fakeapi::PravixBehaviour)
public:
    Spinner() {}
    pravix::Routine Spin()
    {
        // Garbage on every step, so that collections find work while the coroutines run.
        for (int step = 0; step < kSteps; step++)
        {
            pravix::NewObject<fakeapi::WaitForFixedUpdate>();
            co_yield step % 2 == 0 ? nullptr : pravix::NewObject<fakeapi::WaitForFixedUpdate>();
        }
        s_Finished++;
    }
    static constexpr int kSteps = 6;
    static int s_Finished;
};
int Spinner::s_Finished = 0;
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Spinner, fakeapi::PravixBehaviour, "Game.dll", "Game", "Spinner")
{
    c.Method("Spin", &Game::Spinner::Spin);
}

namespace
{
// The collector scans stacks conservatively: the wrappers are made in a frame of their own, and that
// stack is overwritten before the last collections, so that no stale slot keeps one alive.
[[gnu::noinline]] void ClobberStack()
{
    volatile char scratch[64 * 1024];
    for (char& byte : const_cast<char(&)[sizeof(scratch)]>(scratch))
        byte = 0;
}

// Frames without a player loop: each one a new frame count and a pass of both kinds.
class SteppedClock : public GameTimeService
{
public:
    double GetCurrentTime() override { return m_Frame; }
    double GetFrameTime() override { return m_Frame; }
    double GetFixedTime() override { return m_Frame; }
    int32_t GetFrameCount() override { return m_Frame; }
    float GetInvDeltaTime() override { return 1.0f; }
    int32_t m_Frame = 1;
};

class CoroutineCollection : public ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        Object* manager =
            Object::Produce(DelayedCallManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        m_DelayedCalls = static_cast<DelayedCallManager*>(manager);
        SetGameManagerByIndex(kDelayedCallManager, m_DelayedCalls);
        SetGameTimeService(&m_Clock);
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        SetGameTimeService(nullptr);
        SetGameManagerByIndex(kDelayedCallManager, nullptr);
        Object::DestroyAndFree(m_DelayedCalls);
    }
    void RunFrame()
    {
        m_Clock.m_Frame++;
        m_DelayedCalls->Update(kRunFixedFrameRate);
        m_DelayedCalls->Update(kRunDynamicFrameRate);
    }

    // Every behaviour starts its coroutines in rounds, with frames and collections between rounds.
    [[gnu::noinline]] void StartSpinning(PravixBehaviour** behaviours, int behaviourCount, int rounds)
    {
        for (int round = 0; round < rounds; round++)
        {
            for (int i = 0; i < behaviourCount; i++)
                ASSERT_NE(nullptr, StartCoroutineManaged(*behaviours[i], "Spin", nullptr));
            if (round % 4 == 0)
                RunFrame();
            ManagedGCCollect();
        }
    }

    DelayedCallManager* m_DelayedCalls = nullptr;
    SteppedClock m_Clock;
};

// Coroutine objects are finalized on the collector's thread while their records run and finish on the
// main thread; each record must be freed there, exactly once.
TEST_F(CoroutineCollection, CollectionsWhileCoroutinesRunFreeEveryRecordOnceOnTheMainThread)
{
    PravixScript& script = NewScript("Game", "Spinner");
    constexpr int kBehaviours = 8;
    constexpr int kCoroutinesEach = 40;
    PravixBehaviour* behaviours[kBehaviours];
    for (PravixBehaviour*& behaviour : behaviours)
    {
        behaviour = &AddBehaviour(NewGameObject("Spinning"));
        behaviour->SetScript(script.GetInstanceID(), nullptr);
    }
    const size_t liveBefore = GetLiveCoroutineRecordCount();
    Game::Spinner::s_Finished = 0;
    StartSpinning(behaviours, kBehaviours, kCoroutinesEach);
    for (int frame = 0; frame < 4 * Game::Spinner::kSteps; frame++)
    {
        RunFrame();
        ManagedGCCollect();
    }
    EXPECT_EQ(kBehaviours * kCoroutinesEach, Game::Spinner::s_Finished);
    for (PravixBehaviour* behaviour : behaviours)
        EXPECT_TRUE(behaviour->GetCoroutines().IsEmpty());
    // The last wrappers go with later collections; their records were taken apart already.
    for (int attempt = 0; attempt < 20 && GetLiveCoroutineRecordCount() != liveBefore; attempt++)
    {
        ClobberStack();
        ManagedGCCollect();
        pravix::WaitForPendingFinalizers();
        ProcessHandedCoroutineReleases();
    }
    EXPECT_EQ(liveBefore, GetLiveCoroutineRecordCount());
}
} // namespace
