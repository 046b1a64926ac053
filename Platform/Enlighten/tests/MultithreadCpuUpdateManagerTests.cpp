#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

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
} // namespace
