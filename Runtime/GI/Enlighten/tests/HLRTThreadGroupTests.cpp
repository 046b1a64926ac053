#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/GI/Enlighten/GIWorkerThreadCount.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"

namespace
{
std::mutex g_LinesMutex;
std::vector<std::string> g_Lines;

int CaptureLine(int, const char* format, va_list args)
{
    char line[256];
    std::vsnprintf(line, sizeof(line), format, args);
    std::lock_guard<std::mutex> lock(g_LinesMutex);
    g_Lines.push_back(line);
    return 0;
}

// Counts its steps and runs out of work after a given number.
class CountingTask : public Enlighten::TaskContext
{
public:
    explicit CountingTask(int steps) : m_StepsLeft(steps) {}
    bool Step(uint32_t argument) override
    {
        m_Arguments += argument;
        ++m_Steps;
        return --m_StepsLeft > 0;
    }
    int m_StepsLeft;
    int m_Steps = 0;
    uint32_t m_Arguments = 0;
};

class StopAfter : public Enlighten::TaskStopQuery
{
public:
    bool ShouldStop() const override { return true; }
};

int EnlightenWorkerThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == "EnlightenWorker" ? 1 : 0;
    }
    return count;
}

class HLRTThreadGroupTest : public ::testing::Test
{
protected:
    HLRTThreadGroupTest()
    {
        g_Lines.clear();
        SetConsoleOutputHook(CaptureLine);
    }
    ~HLRTThreadGroupTest() override { SetConsoleOutputHook(nullptr); }
};

TEST(GIWorkerThreadCountTest, IsTheUsageShareOfTheProcessorsAndAtLeastOne)
{
    const struct
    {
        int processors, usage, threads;
    } cases[] = {{4, 25, 1}, {8, 50, 4}, {6, 100, 6}, {1, 100, 1}, {8, 0, 1}, {8, 150, 8}, {8, -20, 1}, {3, 66, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetGIWorkerThreadCount(c.processors, c.usage), c.threads) << c.processors << " " << c.usage;
    EXPECT_EQ(GetGIWorkerThreadCount(8), 2) << "25 % without lightmap settings";
}

TEST_F(HLRTThreadGroupTest, LaunchedThreadsAreNamedRunBelowNormalAndEndIdleWithoutATask)
{
    HLRTThreadGroup* group = HLRTThreadGroup::Create(3);
    group->Launch();
    CountingTask tasks[3] = {CountingTask(1), CountingTask(1), CountingTask(1)};
    Enlighten::ThreadGroupTask records[3] = {{&tasks[0], nullptr, 0}, {&tasks[1], nullptr, 0}, {&tasks[2], nullptr, 0}};
    // A finished Execute orders the workers' start-up before the reads below.
    group->Execute(records);
    EXPECT_EQ(EnlightenWorkerThreads(), 3);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(group->GetThread(i), nullptr);
        EXPECT_EQ(group->GetThread(i)->GetPriority(), EngineThread::kBelowNormalPriority);
        EXPECT_STREQ(group->GetThread(i)->GetName(), "EnlightenWorker");
    }
    {
        std::lock_guard<std::mutex> lock(g_LinesMutex);
        ASSERT_FALSE(g_Lines.empty());
        EXPECT_EQ(g_Lines[0], "Setting up 3 worker threads for Enlighten.\n");
        int priorityLines = 0;
        for (const std::string& line : g_Lines)
            priorityLines += line.find("  Thread -> id: ") == 0 && line.ends_with(" -> priority: 1 \n") ? 1 : 0;
        EXPECT_EQ(priorityLines, 3);
    }
    group->Shutdown();
    EXPECT_EQ(EnlightenWorkerThreads(), 0);
    EXPECT_EQ(group->GetThread(0), nullptr);
    for (const CountingTask& task : tasks)
        EXPECT_EQ(task.m_Steps, 1) << "no task ran again at shut-down";
    group->Release();
}

TEST_F(HLRTThreadGroupTest, ExecuteRunsEachThreadsTaskUntilItsWorkOrItsStopEnds)
{
    HLRTThreadGroup* group = HLRTThreadGroup::Create(2);
    group->Launch();
    StopAfter stop;
    for (int round = 0; round < 3; ++round)
    {
        CountingTask untilDone(5), stopped(5);
        Enlighten::ThreadGroupTask records[2] = {{&untilDone, nullptr, 2}, {&stopped, &stop, 7}};
        group->Execute(records);
        EXPECT_EQ(untilDone.m_Steps, 5);
        EXPECT_EQ(untilDone.m_Arguments, 10u);
        EXPECT_EQ(stopped.m_Steps, 1) << "the stop query is asked after each step";
    }
    group->Release();
    EXPECT_EQ(EnlightenWorkerThreads(), 0) << "releasing a launched group ends its threads";
}
} // namespace
