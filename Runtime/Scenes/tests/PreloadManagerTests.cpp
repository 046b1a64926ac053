#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

namespace
{
std::mutex s_EventsMutex;
std::vector<std::string> s_Events;

void Record(const std::string& event)
{
    std::lock_guard<std::mutex> lock(s_EventsMutex);
    s_Events.push_back(event);
}

std::vector<std::string> Events()
{
    std::lock_guard<std::mutex> lock(s_EventsMutex);
    return s_Events;
}

class TestOperation : public PreloadManagerOperation
{
public:
    explicit TestOperation(std::string name, int priority = 0) : m_Name(std::move(name)) { SetPriority(priority); }
    ~TestOperation() override { Record("destroy " + m_Name); }

    void Perform() override
    {
        while (holdPerform.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Record("perform " + m_Name);
    }
    void IntegrateMainThread() override { Record("integrate " + m_Name); }
    bool GetAllowSceneActivation() const override { return allowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowActivation.store(allow); }
    bool IsUrgent() const override { return urgent; }

    std::atomic<bool> holdPerform{false};
    std::atomic<bool> allowActivation{true};
    bool urgent = false;

private:
    std::string m_Name;
};

TestOperation* NewOperation(const char* name, int priority = 0)
{
    return PreloadManagerOperation::Create<TestOperation>(name, priority);
}

bool WaitForState(const PreloadManagerOperation& operation, PreloadOperationState state)
{
    for (int i = 0; i < 5000 && operation.GetState() != state; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return operation.GetState() == state;
}

// Frames until the operation is done, at most a bound.
void RunFramesUntilDone(PreloadManager& manager, const PreloadManagerOperation& operation)
{
    for (int frame = 0; frame < 5000 && !operation.IsDone(); frame++)
    {
        manager.UpdateMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class PreloadManagerTest : public ::testing::Test
{
protected:
    PreloadManagerTest() { s_Events.clear(); }
    ~PreloadManagerTest() override { m_Manager.Stop(); }

    PreloadManager m_Manager;
};

TEST_F(PreloadManagerTest, WithNothingQueuedAFrameDoesNothingAndStartsNoThread)
{
    m_Manager.UpdateMainThread();
    EXPECT_FALSE(m_Manager.IsThreadRunning());
    // Queueing alone does not start the thread either: the next frame does.
    TestOperation* operation = NewOperation("a");
    m_Manager.AddToQueue(*operation);
    EXPECT_FALSE(m_Manager.IsThreadRunning());
    RunFramesUntilDone(m_Manager, *operation);
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
}

TEST_F(PreloadManagerTest, PerformsByPriorityThenQueueOrderAndIntegratesInTheOrderTaken)
{
    TestOperation* first = NewOperation("first");
    first->holdPerform = true;
    m_Manager.AddToQueue(*first);
    m_Manager.UpdateMainThread();
    while (Events().empty() && !m_Manager.IsThreadRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // While "first" performs, the others queue; the higher priority goes next, equal ones in order.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TestOperation* lowA = NewOperation("lowA");
    TestOperation* lowB = NewOperation("lowB");
    TestOperation* high = NewOperation("high", 3);
    m_Manager.AddToQueue(*lowA);
    m_Manager.AddToQueue(*lowB);
    m_Manager.AddToQueue(*high);
    first->holdPerform = false;
    RunFramesUntilDone(m_Manager, *lowB);
    const std::vector<std::string> expected = {"perform first", "integrate first", "perform high", "integrate high",
                                               "perform lowA",  "integrate lowA",  "perform lowB", "integrate lowB"};
    std::vector<std::string> performs;
    std::vector<std::string> integrates;
    for (const std::string& event : Events())
        (event.rfind("perform", 0) == 0 ? performs : integrates).push_back(event);
    EXPECT_EQ(performs, (std::vector<std::string>{"perform first", "perform high", "perform lowA", "perform lowB"}));
    EXPECT_EQ(integrates,
              (std::vector<std::string>{"integrate first", "integrate high", "integrate lowA", "integrate lowB"}));
    for (TestOperation* operation : {first, lowA, lowB, high})
        operation->Release();
}

TEST_F(PreloadManagerTest, AHeldActivationHoldsEveryLaterOperationUntilAllowed)
{
    TestOperation* held = NewOperation("held");
    TestOperation* after = NewOperation("after");
    held->allowActivation = false;
    m_Manager.AddToQueue(*held);
    m_Manager.AddToQueue(*after);
    for (int frame = 0; frame < 200 && after->GetState() != kOperationPerformed; frame++)
    {
        m_Manager.UpdateMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(WaitForState(*after, kOperationPerformed));
    for (int frame = 0; frame < 20; frame++)
        m_Manager.UpdateMainThread();
    EXPECT_EQ(held->GetState(), kOperationPerformed);
    EXPECT_EQ(after->GetState(), kOperationPerformed);

    held->SetAllowSceneActivation(true);
    m_Manager.UpdateMainThread();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(after->IsDone());
    held->Release();
    after->Release();
}

TEST_F(PreloadManagerTest, WaitingForAllAndStoppingCompleteHeldActivations)
{
    TestOperation* waited = NewOperation("waited");
    waited->allowActivation = false;
    m_Manager.AddToQueue(*waited);
    m_Manager.WaitForAllOperations();
    EXPECT_TRUE(waited->IsDone());
    EXPECT_EQ(m_Manager.GetThreadPriority(), EngineThread::kBelowNormalPriority);

    TestOperation* stopped = NewOperation("stopped");
    stopped->allowActivation = false;
    m_Manager.AddToQueue(*stopped);
    m_Manager.UpdateMainThread();
    ASSERT_TRUE(WaitForState(*stopped, kOperationPerformed));
    m_Manager.Stop();
    EXPECT_TRUE(stopped->IsDone());
    waited->Release();
    stopped->Release();
}

TEST_F(PreloadManagerTest, OneUrgentOperationMakesTheFrameWaitForAll)
{
    TestOperation* held = NewOperation("held");
    held->allowActivation = false;
    TestOperation* urgent = NewOperation("urgent");
    urgent->urgent = true;
    m_Manager.AddToQueue(*held);
    m_Manager.AddToQueue(*urgent);
    m_Manager.UpdateMainThread();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    held->Release();
    urgent->Release();
}

TEST_F(PreloadManagerTest, TheQueueKeepsAReleasedOperationAliveUntilDone)
{
    TestOperation* operation = NewOperation("released");
    m_Manager.AddToQueue(*operation);
    EXPECT_EQ(operation->GetRefCount(), 2);
    operation->Release();
    m_Manager.WaitForAllOperations();
    const std::vector<std::string> events = Events();
    EXPECT_EQ(events, (std::vector<std::string>{"perform released", "integrate released", "destroy released"}));
}

TEST_F(PreloadManagerTest, StoppingDropsWhatWasNeverPerformedAndCleansItsWaiter)
{
    TestOperation* operation = NewOperation("never");
    static int s_Cleanups = 0;
    s_Cleanups = 0;
    auto resume = [](Object*, void*) {};
    auto cleanup = [](void*) { s_Cleanups++; };
    operation->SetCoroutineCallback(resume, nullptr, nullptr, cleanup);
    m_Manager.AddToQueue(*operation);
    m_Manager.Stop();
    EXPECT_EQ(s_Cleanups, 1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->Release();
}

TEST(PreloadManagerBudget, ComesFromTheThreadPriority)
{
    const std::pair<int, int> cases[] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {-1, 4}, {5, 4}};
    for (const auto& [priority, budget] : cases)
        EXPECT_EQ(PreloadManager::BudgetForPriority(priority), budget) << priority;
    PreloadManager manager;
    EXPECT_EQ(manager.GetThreadPriority(), 1);
}
} // namespace
