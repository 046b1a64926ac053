#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CloudServices/CloudJobScheduler.h"

namespace
{
using TessalyEngine::CloudWebService::CloudJobScheduler;

int CountThreadsNamed(const std::string& name)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            count++;
    }
    closedir(tasks);
    return count;
}

// A new thread names itself once it runs, and a joined one leaves the list a moment later.
int WaitForThreadsNamed(const std::string& name, int expected)
{
    int count = CountThreadsNamed(name);
    for (int i = 0; i < 1000 && count != expected; i++)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountThreadsNamed(name);
    }
    return count;
}

void CountJob(void* data)
{
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
}

TEST(CloudJobSchedulerTest, StartsOneWorkerOnce)
{
    const int before = CountThreadsNamed("Worker Thread");
    CloudJobScheduler scheduler;
    EXPECT_FALSE(scheduler.Stop());
    std::atomic<int> ran{0};
    EXPECT_FALSE(scheduler.Schedule(CountJob, &ran));
    ASSERT_TRUE(scheduler.Start());
    EXPECT_FALSE(scheduler.Start());
    EXPECT_EQ(WaitForThreadsNamed("Worker Thread", before + 1), before + 1);
    // A second worker would have had the time to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(CountThreadsNamed("Worker Thread"), before + 1);
    EXPECT_TRUE(scheduler.Stop());
    EXPECT_FALSE(scheduler.Stop());
    EXPECT_EQ(WaitForThreadsNamed("Worker Thread", before), before);
    EXPECT_EQ(ran.load(), 0);
    // A stopped scheduler starts again.
    EXPECT_TRUE(scheduler.Start());
}

struct SlowCount
{
    std::atomic<int> ran{0};
};

void SlowCountJob(void* data)
{
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    static_cast<SlowCount*>(data)->ran.fetch_add(1);
}

TEST(CloudJobSchedulerTest, StopRunsEveryJobScheduledBeforeIt)
{
    CloudJobScheduler scheduler;
    ASSERT_TRUE(scheduler.Start());
    SlowCount count;
    constexpr int kJobs = 500;
    for (int i = 0; i < kJobs; i++)
        ASSERT_TRUE(scheduler.Schedule(SlowCountJob, &count));
    ASSERT_TRUE(scheduler.Stop());
    EXPECT_EQ(count.ran.load(), kJobs);
    EXPECT_FALSE(scheduler.Schedule(SlowCountJob, &count));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(count.ran.load(), kJobs);
}

struct Rescheduler
{
    CloudJobScheduler* scheduler;
    std::atomic<int> runs{0};
    std::atomic<bool> refused{false};
};

void RescheduleJob(void* data)
{
    Rescheduler* self = static_cast<Rescheduler*>(data);
    self->runs.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!self->scheduler->Schedule(RescheduleJob, self))
        self->refused.store(true);
}

TEST(CloudJobSchedulerTest, AJobSchedulingDuringTheDrainIsRefused)
{
    CloudJobScheduler scheduler;
    ASSERT_TRUE(scheduler.Start());
    Rescheduler chain{&scheduler};
    ASSERT_TRUE(scheduler.Schedule(RescheduleJob, &chain));
    while (chain.runs.load() < 3)
        std::this_thread::yield();
    ASSERT_TRUE(scheduler.Stop());
    EXPECT_TRUE(chain.refused.load());
    const int runs = chain.runs.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(chain.runs.load(), runs);
}

struct OrderedJob
{
    std::atomic<int>* inside;
    std::atomic<int>* overlaps;
    std::vector<int>* order;
    int value;
};

void OrderedJobRun(void* data)
{
    OrderedJob* job = static_cast<OrderedJob*>(data);
    if (job->inside->fetch_add(1) != 0)
        job->overlaps->fetch_add(1);
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    // Only the worker writes the log, one job at a time.
    job->order->push_back(job->value);
    job->inside->fetch_sub(1);
}

TEST(CloudJobSchedulerTest, JobsFromTwoThreadsRunOneAtATimeInTheirOrder)
{
    CloudJobScheduler scheduler;
    ASSERT_TRUE(scheduler.Start());
    constexpr int kPerThread = 200;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<int> order;
    std::vector<OrderedJob> jobs;
    jobs.reserve(2 * kPerThread);
    for (int i = 0; i < 2 * kPerThread; i++)
        jobs.push_back(OrderedJob{&inside, &overlaps, &order, i});
    auto scheduleFrom = [&](int first)
    {
        for (int i = first; i < 2 * kPerThread; i += 2)
            scheduler.Schedule(OrderedJobRun, &jobs[size_t(i)]);
    };
    std::thread even(scheduleFrom, 0);
    std::thread odd(scheduleFrom, 1);
    even.join();
    odd.join();
    ASSERT_TRUE(scheduler.Stop());
    EXPECT_EQ(overlaps.load(), 0);
    ASSERT_EQ(order.size(), size_t(2 * kPerThread));
    int lastEven = -2;
    int lastOdd = -1;
    for (int value : order)
    {
        int& last = value % 2 == 0 ? lastEven : lastOdd;
        EXPECT_EQ(value, last + 2);
        last = value;
    }
}
} // namespace
