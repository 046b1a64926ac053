#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"
#include "Platform/Enlighten/ThreadGroup.h"

namespace
{
// Records the thread it ran on and its place in the order.
class OrderCommand : public Enlighten::Command
{
public:
    OrderCommand(std::vector<int>& order, std::thread::id& thread, int index)
        : m_Order(order), m_Thread(thread), m_Index(index)
    {
    }
    void Execute(Enlighten::CpuWorker&) const override
    {
        m_Order.push_back(m_Index);
        m_Thread = std::this_thread::get_id();
    }
    std::unique_ptr<Enlighten::Command> Clone() const override { return std::make_unique<OrderCommand>(*this); }

private:
    std::vector<int>& m_Order;
    std::thread::id& m_Thread;
    int m_Index;
};

TEST(MultithreadCpuUpdateManagerTest, ThreadedWorkerRunsCommandsInOrderOnItsOwnThreadBeforeTheFlushReturns)
{
    std::vector<int> order;
    std::thread::id ranOn;
    Enlighten::MultithreadCpuUpdateManager manager(true);
    for (int i = 0; i < 100; ++i)
        manager.EnqueueCommand(OrderCommand(order, ranOn, i));
    manager.FlushCommands();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(MultithreadCpuUpdateManagerTest, StoppedWorkerRunsWhatWasQueuedAndLaterCommandsRunAtOnce)
{
    std::vector<int> order;
    std::thread::id ranOn;
    Enlighten::MultithreadCpuUpdateManager manager(true);
    manager.EnqueueCommand(OrderCommand(order, ranOn, 1));
    manager.StopWorker();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_FALSE(manager.RunsCommandsOnWorkerThread());
    manager.EnqueueCommand(OrderCommand(order, ranOn, 2));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MultithreadCpuUpdateManagerTest, WorkerFindsItsObjectsByGuidUntilTheyAreRemoved)
{
    Enlighten::BaseSystem first(Geo::GeoGuid{2, 0}), second(Geo::GeoGuid{1, 9});
    Enlighten::CpuWorker worker;
    EXPECT_TRUE(worker.AddSystem(&first));
    EXPECT_TRUE(worker.AddSystem(&second));
    EXPECT_FALSE(worker.AddSystem(&first)) << "a GUID is held once";
    EXPECT_EQ(worker.FindSystem(Geo::GeoGuid{1, 9}), &second);
    EXPECT_EQ(worker.FindSystem(Geo::GeoGuid{1, 8}), nullptr);
    EXPECT_EQ(worker.RemoveSystem(Geo::GeoGuid{2, 0}), &first);
    EXPECT_EQ(worker.FindSystem(Geo::GeoGuid{2, 0}), nullptr);
    EXPECT_EQ(worker.RemoveSystem(Geo::GeoGuid{2, 0}), nullptr);
}

// Runs each task on a thread of its own and records the threads and its life.
class RecordingThreadGroup : public Enlighten::IThreadGroup
{
public:
    RecordingThreadGroup(int threads, int& launches, int& releases)
        : m_ThreadCount(threads), m_Launches(launches), m_Releases(releases)
    {
    }
    void Release() override { ++m_Releases; }
    void Launch() override { ++m_Launches; }
    void Shutdown() override {}
    int GetNumThreads() const override { return m_ThreadCount; }
    void Execute(Enlighten::ThreadGroupTask* tasks) override
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < m_ThreadCount; ++i)
            threads.emplace_back(
                [this, task = tasks[i]]
                {
                    Enlighten::RunThreadGroupTask(task);
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Seen.insert(std::this_thread::get_id());
                });
        for (std::thread& thread : threads)
            thread.join();
    }
    size_t ThreadsSeen()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Seen.size();
    }

private:
    int m_ThreadCount;
    int& m_Launches;
    int& m_Releases;
    std::mutex m_Mutex;
    std::set<std::thread::id> m_Seen;
};

TEST(MultithreadCpuUpdateManagerTest, UpdateCountersDecideWhichSystemsEachUpdateSolves)
{
    int launches = 0, releases = 0;
    RecordingThreadGroup group(3, launches, releases);
    std::vector<std::unique_ptr<Enlighten::BaseSystem>> systems;
    {
        Enlighten::UpdateManagerProperties properties;
        properties.m_ThreadGroup = &group;
        Enlighten::MultithreadCpuUpdateManager manager(properties);
        EXPECT_EQ(launches, 1);
        for (uint64_t i = 0; i < 20; ++i)
        {
            systems.push_back(std::make_unique<Enlighten::BaseSystem>(Geo::GeoGuid{i, 1}));
            manager.EnqueueAddSystem(systems.back().get());
        }
        manager.RunUpdate();
        manager.EnqueueSetUpdateCounters(2);
        for (int i = 0; i < 3; ++i)
            manager.RunUpdate();
        manager.EnqueueSetUpdateCounters(-1);
        manager.RunUpdate();
        manager.FlushCommands();
        EXPECT_EQ(manager.GetUpdateCount(), 5u);
        EXPECT_EQ(manager.GetCommandCount(), 20u + 7u);
        for (const auto& system : systems)
        {
            EXPECT_EQ(system->GetSolveCount(), 3u) << "none at 0, two of three at 2, one at -1";
            EXPECT_EQ(system->GetUpdateCounter(), -1);
        }
        EXPECT_EQ(group.ThreadsSeen(), 3u) << "each thread of the group ran a task of the update";
        EXPECT_EQ(releases, 0);
    }
    EXPECT_EQ(releases, 1) << "the manager releases the group it launched";
}

TEST(MultithreadCpuUpdateManagerTest, WorkerPropertiesWithoutAPositiveUpdateRateAreRefused)
{
    Enlighten::MultithreadCpuUpdateManager manager(false);
    Enlighten::UpdateManagerWorkerProperties properties;
    properties.m_Mode = 2;
    EXPECT_FALSE(manager.EnqueueWorkerProperties(properties));
    properties.m_UpdateRate = -1.0f;
    EXPECT_FALSE(manager.EnqueueWorkerProperties(properties));
    EXPECT_EQ(manager.GetCommandCount(), 0u);
    properties.m_UpdateRate = 1.0f;
    EXPECT_TRUE(manager.EnqueueWorkerProperties(properties));
    manager.RunUpdate();
    EXPECT_EQ(manager.GetUpdateCount(), 1u) << "without a worker thread the update ran at once";
}

TEST(MultithreadCpuUpdateManagerTest, ManagerIsBusyWhileAnUpdateIsPending)
{
    class WaitCommand : public Enlighten::Command
    {
    public:
        explicit WaitCommand(std::shared_future<void> release) : m_Release(release) {}
        void Execute(Enlighten::CpuWorker&) const override { m_Release.wait(); }
        std::unique_ptr<Enlighten::Command> Clone() const override { return std::make_unique<WaitCommand>(*this); }

    private:
        std::shared_future<void> m_Release;
    };
    std::promise<void> release;
    Enlighten::MultithreadCpuUpdateManager manager(true);
    manager.EnqueueCommand(WaitCommand(release.get_future().share()));
    EXPECT_FALSE(manager.IsBusy());
    manager.RunUpdate();
    EXPECT_TRUE(manager.IsBusy());
    release.set_value();
    manager.FlushCommands();
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_EQ(manager.GetUpdateCount(), 1u);
}
} // namespace
