#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/BoundedWait.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
// A routine's scope guard as the game's counts use it: it lowers on every exit, here counting its runs
// and whether each ran on the main thread.
struct GuardRuns
{
    int32_t runs = 0;
    int32_t offMainThread = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};
GuardRuns g_Guard;

struct CountedGuard
{
    CountedGuard() = default;
    CountedGuard(const CountedGuard&) = delete;
    ~CountedGuard()
    {
        g_Guard.runs++;
        if (std::this_thread::get_id() != g_Guard.mainThread)
            g_Guard.offMainThread++;
    }
};

class GuardedWalker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GuardedWalker, TessalyEngine::PravixBehaviour)
public:
    GuardedWalker() = default;

    PRAVIX_MESSAGE(pravix::Routine, Hold)
    {
        CountedGuard guard;
        for (;;)
        {
            steps++;
            co_yield nullptr;
        }
    }
    pravix::Routine HoldFor(int32_t frames)
    {
        CountedGuard guard;
        for (int32_t frame = 0; frame < frames; frame++)
        {
            steps++;
            co_yield nullptr;
        }
    }
    pravix::Routine Rest()
    {
        CountedGuard guard;
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(100.0f);
    }
    pravix::Routine WaitWhileBusy(int32_t maxFrames)
    {
        CountedGuard guard;
        co_yield TessalyEngine::WaitWhileBounded([this] { return busy; }, maxFrames, "busy", this).Get();
        finished = true;
    }

    int32_t steps = 0;
    bool busy = true;
    bool finished = false;
};
} // namespace Game

GAME_CLASS(GuardedWalker, TessalyEngine::PravixBehaviour) {}

namespace
{
using Game::g_Guard;
using Game::GuardedWalker;
using TessalyEngine::GameObject;

// The inn's guest, a scene object, walks with the guarded routine.
class CoroutineStopTest : public testing::Test
{
protected:
    CoroutineStopTest()
    {
        g_Guard = Game::GuardRuns();
        world.LoadScene("Inn");
        guest = world.Find("Guest");
        walker = guest != nullptr ? guest->AddComponent<GuardedWalker>() : nullptr;
    }

    GameTestWorld world;
    GameObject* guest = nullptr;
    GuardedWalker* walker = nullptr;
};

TEST_F(CoroutineStopTest, EveryWayOfStoppingRunsTheGuardOnceOnTheMainThreadAndTheRoutineNeverStepsAgain)
{
    struct StopPath
    {
        const char* name;
        std::function<void(GameTestWorld&, GameObject*, GuardedWalker*)> stop;
        // Whether the routine's owner survives the stop, so that later frames could still step it.
        bool ownerSurvives;
    };
    const StopPath paths[] = {
        {"StopCoroutine", [](auto&, auto*, GuardedWalker* w) { w->StopCoroutine(pravix::Str("Hold")); }, true},
        {"StopAllCoroutines", [](auto&, auto*, GuardedWalker* w) { w->StopAllCoroutines(); }, true},
        {"game object deactivated", [](auto&, GameObject* g, auto*) { g->SetActive(false); }, true},
        {"game object destroyed",
         [](GameTestWorld& world, GameObject* g, auto*)
         {
             TessalyEngine::Object::Destroy(g);
             world.Step();
         },
         false},
        {"game object destroyed at once",
         [](auto&, GameObject* g, auto*) { TessalyEngine::Object::DestroyImmediate(g); }, false},
        {"scene unloaded", [](GameTestWorld& world, auto*, auto*) { world.LoadScene("Road"); }, false},
    };
    for (const StopPath& path : paths)
    {
        SCOPED_TRACE(path.name);
        g_Guard = Game::GuardRuns();
        world.LoadScene("Inn");
        GameObject* owner = world.Find("Guest");
        ASSERT_NE(owner, nullptr);
        GuardedWalker* script = owner->AddComponent<GuardedWalker>();
        script->StartCoroutine(pravix::Str("Hold"));
        world.Step(2);
        ASSERT_EQ(script->steps, 3);
        ASSERT_EQ(g_Guard.runs, 0) << "a running routine keeps its frame";

        path.stop(world, owner, script);
        EXPECT_EQ(g_Guard.runs, 1);
        world.Step(3);
        EXPECT_EQ(g_Guard.runs, 1) << "and never again";
        EXPECT_EQ(g_Guard.offMainThread, 0);
        if (path.ownerSurvives)
        {
            EXPECT_EQ(script->steps, 3);
        }
    }
}

TEST_F(CoroutineStopTest, ADisabledBehavioursRoutineGoesOnAndItsGuardRunsOnceWhenItEnds)
{
    ASSERT_NE(walker, nullptr);
    walker->StartCoroutine(walker->HoldFor(4).Get());
    walker->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(walker->steps, 3) << "disabling a behaviour leaves its coroutines running";
    EXPECT_EQ(g_Guard.runs, 0);
    world.Step(3);
    EXPECT_EQ(walker->steps, 4);
    EXPECT_EQ(g_Guard.runs, 1);
}

TEST_F(CoroutineStopTest, ABoundedWaitOnAFlagNobodyLowersGivesUpWithinTheFrameCap)
{
    ASSERT_NE(walker, nullptr);
    LogCapture log;
    walker->StartCoroutine(walker->WaitWhileBusy(30).Get());
    EXPECT_TRUE(world.StepUntil([&] { return walker->finished; }, 60));
    EXPECT_TRUE(log.Contains("Gave up waiting for busy after 30 frames"));
    EXPECT_EQ(g_Guard.runs, 1);
}

TEST_F(CoroutineStopTest, AWaitPastTheFrameCapFailsNamingTheCoroutinesStillWaiting)
{
    ASSERT_NE(walker, nullptr);
    walker->StartCoroutine(pravix::Str("Hold"));
    walker->StartCoroutine(walker->WaitWhileBusy(1000).Get());
    walker->StartCoroutine(walker->Rest().Get());
    EXPECT_NONFATAL_FAILURE(world.StepUntil([] { return false; }, 10),
                            "Guest: Game::GuardedWalker::Hold waiting on the next frame");
    EXPECT_NONFATAL_FAILURE(
        world.StepUntil([] { return false; }, 1),
        "Guest: Game::GuardedWalker::WaitWhileBusy waiting on the coroutine TessalyEngine::WaitWhileBounded");
    EXPECT_NONFATAL_FAILURE(world.StepUntil([] { return false; }, 1),
                            "Guest: Game::GuardedWalker::Rest waiting on TessalyEngine.WaitForSeconds");
}
} // namespace
