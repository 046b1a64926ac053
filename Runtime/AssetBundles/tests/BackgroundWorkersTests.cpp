#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace
{
struct Posted
{
    BackgroundWorkers* workers = nullptr;
    std::vector<std::string> calls;
    std::atomic<bool> ranOffMainThread{false};
    std::atomic<bool> posted{false};
    std::string workerName;
};

void Record(void* data, const char* name)
{
    auto* posted = static_cast<Posted*>(data);
    EXPECT_TRUE(CurrentThreadIsMainThread());
    posted->calls.emplace_back(name);
}

void First(void* data)
{
    Record(data, "first");
    auto* posted = static_cast<Posted*>(data);
    // Posted while the run is in progress: waits for the next one.
    posted->workers->PostMainThreadCallback([](void* again) { Record(again, "posted by first"); }, data);
}

void Second(void* data)
{
    Record(data, "second");
}

void BackgroundJob(void* data)
{
    auto* posted = static_cast<Posted*>(data);
    posted->ranOffMainThread = !CurrentThreadIsMainThread();
    const char* name = EngineThread::CurrentThreadName();
    posted->workerName = name != nullptr ? name : "";
    posted->workers->PostMainThreadCallback(&Second, data);
    posted->posted = true;
}

int OneProcessor()
{
    return 1;
}
int ThreeProcessors()
{
    return 3;
}

TEST(BackgroundWorkersTest, OneLowPriorityThreadPerProcessor)
{
    for (auto [provider, count] : {std::pair{&OneProcessor, 1}, std::pair{&ThreeProcessors, 3}})
    {
        SetSystemProcessorCountProvider(provider);
        BackgroundWorkers workers;
        ASSERT_TRUE(workers.Start());
        EXPECT_FALSE(workers.Start());
        EXPECT_EQ(workers.GetQueue()->GetWorkerCount(), count);
        EXPECT_STREQ(workers.GetQueue()->GetQueueName(), "Background Workers");
        EXPECT_STREQ(workers.GetQueue()->GetThreadName(), "BackgroundWorker");
        workers.Stop();
        EXPECT_FALSE(workers.IsStarted());
    }
    SetSystemProcessorCountProvider(nullptr);
}

TEST(BackgroundWorkersTest, WorkRunsOffTheMainThreadAndItsCallbacksOnItInPostingOrder)
{
    SetSystemProcessorCountProvider(&ThreeProcessors);
    BackgroundWorkers workers;
    Posted posted;
    posted.workers = &workers;
    workers.PostMainThreadCallback(&First, &posted);
    ASSERT_TRUE(workers.Start());
    workers.RunMainThreadCallbacks();
    EXPECT_TRUE(posted.calls.empty()) << "posted before the start: dropped";

    workers.PostMainThreadCallback(&First, &posted);
    WorkerJobQueue* queue = workers.GetQueue();
    JobGroup* group = queue->CreateGroup(1, nullptr, 0);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    job->function = &BackgroundJob;
    job->userData = &posted;
    const JobGroupHandle handle = queue->KickGroup(group, kJobKickImmediate);
    // Not through Wait, which would run the job here.
    for (int i = 0; i < 5000 && !posted.posted.load(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queue->Wait(handle);
    ASSERT_TRUE(posted.posted.load());
    EXPECT_TRUE(posted.ranOffMainThread.load());
    EXPECT_EQ(posted.workerName, "BackgroundWorker");

    workers.RunMainThreadCallbacks();
    EXPECT_EQ(posted.calls, (std::vector<std::string>{"first", "second"}));
    workers.RunMainThreadCallbacks();
    EXPECT_EQ(posted.calls, (std::vector<std::string>{"first", "second", "posted by first"}));

    workers.Stop();
    workers.PostMainThreadCallback(&Second, &posted);
    workers.RunMainThreadCallbacks();
    EXPECT_EQ(posted.calls.size(), 3u) << "posted after the stop: dropped";
    SetSystemProcessorCountProvider(nullptr);
}

class RecordingListener : public AdvertisingIdListener
{
public:
    void OnAdvertisingId(const std::string& identifier, bool trackingEnabled, const std::string& extraText) override
    {
        calls.push_back(identifier + "|" + (trackingEnabled ? "on" : "off") + "|" + extraText);
    }
    std::vector<std::string> calls;
};

TEST(AdvertisingIdProviderTest, ThisPlatformAnswersWithoutAnIdentifierOncePerRequest)
{
    RecordingListener first;
    RecordingListener second;
    AdvertisingIdProvider& provider = GetAdvertisingIdProvider();
    EXPECT_TRUE(provider.Request(&first));
    EXPECT_TRUE(provider.Request(&second));
    EXPECT_EQ(first.calls, std::vector<std::string>{"|off|"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"|off|"});

    // A platform that has the framework hands its answers on.
    SetAdvertisingIdSource(
        AdvertisingIdSource{[] { return "6F9619FF-8B86-D011-B42D-00C04FC964FF"; }, [] { return true; }});
    EXPECT_TRUE(provider.Request(&first));
    EXPECT_EQ(first.calls.back(), "6F9619FF-8B86-D011-B42D-00C04FC964FF|on|");
    SetAdvertisingIdSource(AdvertisingIdSource{});
    EXPECT_TRUE(provider.Request(&first));
    EXPECT_EQ(first.calls.back(), "|off|");
    EXPECT_EQ(second.calls.size(), 1u);
}
} // namespace
