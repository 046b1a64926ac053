#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Testing/LogCapture.h"

namespace directormanagertests
{
std::vector<std::string> s_Calls;

// A node that records its frame callbacks, with the clock it saw.
class RecordingNode : public Playable
{
public:
    RecordingNode(PlayablePools& pools, std::string name, bool threadSafe = true)
        : Playable(pools, kGenericMixerPlayableKind), m_Name(std::move(name)), m_ThreadSafe(threadSafe)
    {
    }
    bool IsThreadSafe() const override { return m_ThreadSafe; }
    void PrepareFrame(const FrameData& frame, Playable*) override
    {
        lastFrame = frame;
        s_Calls.push_back("prepare " + m_Name);
    }
    void ProcessFrame(const FrameData& frame, DirectorGraphPlayer*, int32_t port) override
    {
        lastFrame = frame;
        s_Calls.push_back("process " + m_Name + " port " + std::to_string(port));
    }

    FrameData lastFrame;

private:
    std::string m_Name;
    bool m_ThreadSafe;
};

void RecordCallbackA(const dynamic_array<StageEntry>& entries)
{
    s_Calls.push_back("callback A x" + std::to_string(entries.size()));
}
void RecordCallbackB(const dynamic_array<StageEntry>& entries)
{
    s_Calls.push_back("callback B x" + std::to_string(entries.size()));
}

// A player with its own passes in place of the ProcessFrame pass, as the animator has.
class StagedPlayer : public DirectorGraphPlayer
{
public:
    void GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests) override
    {
        requests.push_back({RecordCallbackA, kDirectorBeforeAnimationStage});
        requests.push_back({RecordCallbackB, kDirectorBeforeAnimationStage});
    }
    void OnGraphTopologyChanged(const FrameData& frame, Playable*, int32_t) override
    {
        ++topologyChanges;
        flagsSeen = frame.flags;
    }
    int topologyChanges = 0;
    uint32_t flagsSeen = 0;
};

class DirectorManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { s_Calls.clear(); }
    void TearDown() override
    {
        for (Playable* node : m_Nodes)
            delete node;
    }

    RecordingNode* Node(const std::string& name, bool threadSafe = true)
    {
        auto* node = new RecordingNode(m_Director.GetPools(), name, threadSafe);
        m_Nodes.push_back(node);
        return node;
    }

    DirectorGraph* Played(Playable* root, DirectorGraphPlayer* player, DirectorStage stage,
                          DirectorTimeUpdateMode mode = kDirectorTimePlayerDefault)
    {
        DirectorGraph* graph = m_Director.CreateGraph(mode);
        graph->stage = stage;
        m_Director.Bind(*graph, root, player, -1);
        m_Director.Register(*graph);
        return graph;
    }

    void RunAllStages()
    {
        for (int stage = 0; stage < kDirectorStageCount; ++stage)
            m_Director.StageStep(static_cast<DirectorStage>(stage));
    }

    std::vector<Playable*> m_Nodes;
    DirectorManager m_Director;
    DirectorGraphPlayer m_Player;
    StagedPlayer m_StagedPlayer;
};

TEST(DirectorGraphTimeTest, EachModeAdvancesByItsDeltaAndTheCurrentTimeBecomesThePrevious)
{
    struct Case
    {
        DirectorTimeUpdateMode mode;
        double expectedTime;
    };
    // SetTime(2.5), then a frame of 0.1 s scaled and 0.4 s unscaled, at time scale 0.25.
    const Case cases[] = {
        {kDirectorTimeScaled, 2.6},
        {kDirectorTimePlayerDefault, 2.6},
        {kDirectorTimeUnscaled, 2.9},
        {kDirectorTimeManual, 2.5},
        {static_cast<DirectorTimeUpdateMode>(7), 2.5},
    };
    for (const Case& c : cases)
    {
        DirectorGraph graph;
        graph.timeUpdateMode = c.mode;
        graph.frameData.flags = kFrameTopologyChanged;
        SetDirectorGraphTime(graph, 2.5);
        AdvanceDirectorGraphTime(graph, SelectDirectorDelta(c.mode, 0.1, 0.4), 0.25f);
        EXPECT_DOUBLE_EQ(graph.frameData.time, c.expectedTime) << "mode " << c.mode;
        EXPECT_DOUBLE_EQ(graph.frameData.previousTime, 2.5);
        EXPECT_EQ(graph.frameData.updateId, 1u);
        EXPECT_EQ(graph.frameData.tickCount, 0u);
        EXPECT_EQ(graph.frameData.timeScale, 0.25f);
        EXPECT_EQ(graph.frameData.flags, 0u);
    }
}

TEST_F(DirectorManagerTest, ThePrepareStepsAdvanceTheirOwnTimeListsOnly)
{
    DirectorGraph* normal = Played(Node("n"), &m_Player, kDirectorAfterUpdateStage);
    DirectorGraph* unscaled = Played(Node("u"), &m_Player, kDirectorBeforeRenderStage, kDirectorTimeUnscaled);
    DirectorGraph* fixed = Played(Node("f"), &m_Player, kDirectorFixedStage);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs().size(), 2u);
    ASSERT_EQ(m_Director.GetFixedTimeGraphs().size(), 1u);

    // A paused game: time scale 0 stops the scaled clock, not the unscaled one.
    m_Director.PrepareStep(0.0, 0.1, 0.0f);
    m_Director.FixedPrepareStep(0.02, 0.0f);
    m_Director.FixedPrepareStep(0.02, 0.0f);
    EXPECT_DOUBLE_EQ(normal->frameData.time, 0.0);
    EXPECT_DOUBLE_EQ(unscaled->frameData.time, 0.1);
    EXPECT_DOUBLE_EQ(fixed->frameData.time, 0.04);
    EXPECT_DOUBLE_EQ(fixed->frameData.previousTime, 0.02);
    EXPECT_EQ(normal->frameData.updateId, 1u);
    EXPECT_EQ(fixed->frameData.updateId, 2u);
}

TEST_F(DirectorManagerTest, EachGraphIsVisitedAtItsStageThenThePlayersPassesRunInGroupOrder)
{
    RecordingNode* mixer = Node("mixer");
    ASSERT_TRUE(Playable::Connect(Node("input"), mixer, 0, -1));
    Played(mixer, &m_Player, kDirectorAfterUpdateStage);
    Played(Node("staged"), &m_StagedPlayer, kDirectorBeforeAnimationStage);
    Played(Node("second staged"), &m_StagedPlayer, kDirectorBeforeAnimationStage);
    s_Calls.clear();

    RunAllStages();
    // Binding walked each graph once already; every stage walks only its own graphs, and the
    // ProcessFrame pass of a plain player runs after the after-update visits, on the output port.
    const std::vector<std::string> expected = {
        "prepare mixer",  "prepare input",         "process mixer port 0", "process input port 0",
        "prepare staged", "prepare second staged", "callback A x2",        "callback B x2",
    };
    EXPECT_EQ(s_Calls, expected);
}

TEST_F(DirectorManagerTest, AGraphWithANodeThatCallsManagedCodeIsVisitedOnTheMainThread)
{
    RecordingNode* nativeRoot = Node("native");
    RecordingNode* managedRoot = Node("managed root");
    ASSERT_TRUE(Playable::Connect(Node("managed", false), managedRoot, 0, -1));
    Played(nativeRoot, &m_Player, kDirectorAfterUpdateStage);
    Played(managedRoot, &m_Player, kDirectorAfterUpdateStage);

    const dynamic_array<StageEntry>& parallel = m_Director.GetParallelEntries(kDirectorAfterUpdateStage);
    const dynamic_array<StageEntry>& mainThread = m_Director.GetMainThreadEntries(kDirectorAfterUpdateStage);
    ASSERT_EQ(parallel.size(), 1u);
    ASSERT_EQ(mainThread.size(), 1u);
    EXPECT_EQ(parallel[0].root, nativeRoot);
    EXPECT_EQ(mainThread[0].root, managedRoot);
}

TEST_F(DirectorManagerTest, AConnectionInsideABoundGraphSetsTheTopologyFlagForThatFrameOnly)
{
    RecordingNode* root = Node("root");
    DirectorGraph* graph = Played(root, &m_StagedPlayer, kDirectorBeforeAnimationStage);
    auto frame = [&]
    {
        m_Director.PrepareStep(0.1, 0.1, 1.0f);
        RunAllStages();
    };

    frame();
    EXPECT_EQ(m_StagedPlayer.topologyChanges, 0);
    EXPECT_EQ(graph->frameData.flags, 0u);

    ASSERT_TRUE(Playable::Connect(Node("added"), root, 0, -1));
    frame();
    EXPECT_EQ(m_StagedPlayer.topologyChanges, 1);
    EXPECT_EQ(m_StagedPlayer.flagsSeen, uint32_t{kFrameTopologyChanged});
    EXPECT_EQ(graph->frameData.flags, uint32_t{kFrameTopologyChanged});

    frame();
    EXPECT_EQ(m_StagedPlayer.topologyChanges, 1);
    EXPECT_EQ(graph->frameData.flags, 0u);
}

TEST_F(DirectorManagerTest, BindingANullNodeLogsAndLeavesTheGraphScheduledWithoutEntries)
{
    LogCapture log;
    DirectorGraph* graph = Played(nullptr, &m_Player, kDirectorAfterUpdateStage);
    EXPECT_EQ(log.Count("The playable you are trying to bind is null."), 1);
    EXPECT_TRUE(graph->roots.empty());
    EXPECT_TRUE(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).empty());
    ASSERT_EQ(m_Director.GetNormalTimeGraphs().size(), 1u);

    DirectorGraph* other = m_Director.CreateGraph(kDirectorTimeScaled);
    m_Director.Bind(*other, Node("root"), nullptr, -1);
    EXPECT_EQ(log.Count("The player you are trying to bind is null."), 1);
    EXPECT_TRUE(other->players.empty());
    m_Director.Stop(other);
}

TEST_F(DirectorManagerTest, AStoppedGraphLeavesTheSchedulerWhenTheNextStageBegins)
{
    DirectorGraph* graph = Played(Node("old"), &m_Player, kDirectorAfterUpdateStage);
    m_Director.Stop(graph);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs().size(), 1u);
    EXPECT_EQ(m_Director.GetCallbackGroups(kDirectorAfterUpdateStage)[0].entries.size(), 1u);

    s_Calls.clear();
    m_Director.StageStep(kDirectorFixedStage);
    EXPECT_TRUE(m_Director.GetNormalTimeGraphs().empty());
    EXPECT_TRUE(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).empty());
    // The group itself stays, empty, for the next graph of the same pass.
    ASSERT_EQ(m_Director.GetCallbackGroups(kDirectorAfterUpdateStage).size(), 1u);
    EXPECT_TRUE(m_Director.GetCallbackGroups(kDirectorAfterUpdateStage)[0].entries.empty());
    m_Director.StageStep(kDirectorAfterUpdateStage);
    EXPECT_TRUE(s_Calls.empty());
}

// Counts its visits and whether the last came on the main thread; one thread visits a node per stage.
class ThreadRecordingNode : public Playable
{
public:
    ThreadRecordingNode(PlayablePools& pools, bool threadSafe)
        : Playable(pools, kGenericMixerPlayableKind), m_ThreadSafe(threadSafe)
    {
    }
    bool IsThreadSafe() const override { return m_ThreadSafe; }
    void PrepareFrame(const FrameData&, Playable*) override
    {
        ++visits;
        onMainThread = CurrentThreadIsMainThread();
    }
    int visits = 0;
    bool onMainThread = false;

private:
    bool m_ThreadSafe;
};

TEST_F(DirectorManagerTest, OnTheWorkersEveryNativeGraphIsVisitedOnceAndTheManagedOneOnTheMainThread)
{
    const bool running = IsJobSystemRunning();
    if (!running)
        CreateWorkerJobQueue("Director Test Jobs", "Director Worker", 4);
    std::vector<ThreadRecordingNode*> natives;
    for (int i = 0; i < 64; ++i)
    {
        natives.push_back(new ThreadRecordingNode(m_Director.GetPools(), true));
        m_Nodes.push_back(natives.back());
        Played(natives.back(), &m_Player, kDirectorAfterUpdateStage);
    }
    auto* managed = new ThreadRecordingNode(m_Director.GetPools(), false);
    m_Nodes.push_back(managed);
    Played(managed, &m_Player, kDirectorAfterUpdateStage);

    m_Director.StageStep(kDirectorAfterUpdateStage);
    if (!running)
        StopJobSystem();
    for (ThreadRecordingNode* node : natives)
        EXPECT_EQ(node->visits, 2); // binding, then the stage
    EXPECT_EQ(managed->visits, 2);
    EXPECT_TRUE(managed->onMainThread);
}

// A node whose visit lasts long enough for the woken workers to take their share of a stage.
class SlowNode : public Playable
{
public:
    explicit SlowNode(PlayablePools& pools) : Playable(pools, kGenericMixerPlayableKind) {}
    void PrepareFrame(const FrameData&, Playable*) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
};

// Records on which thread each topology change reached it.
class ThreadRecordingPlayer : public DirectorGraphPlayer
{
public:
    void OnGraphTopologyChanged(const FrameData& frame, Playable*, int32_t) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++calls;
        offMainThread += CurrentThreadIsMainThread() ? 0 : 1;
        flagged += (frame.flags & kFrameTopologyChanged) != 0 ? 1 : 0;
    }
    int calls = 0;
    int offMainThread = 0;
    int flagged = 0;

private:
    std::mutex m_Mutex;
};

// The workers' visits only note a changed graph; the players rebind on the main thread once they are done.
TEST_F(DirectorManagerTest, TopologyChangesSeenOnTheWorkersReachThePlayersOnTheMainThread)
{
    const bool running = IsJobSystemRunning();
    if (!running)
        CreateWorkerJobQueue("Director Test Jobs", "Director Worker", 4);
    constexpr int kGraphs = 40;
    ThreadRecordingPlayer player;
    std::vector<Playable*> roots;
    for (int i = 0; i < kGraphs; ++i)
    {
        roots.push_back(new SlowNode(m_Director.GetPools()));
        m_Nodes.push_back(roots.back());
        Played(roots.back(), &player, kDirectorAfterUpdateStage);
    }
    m_Director.StageStep(kDirectorAfterUpdateStage);
    const int callsBefore = player.calls;
    constexpr int kFrames = 4;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        for (Playable* root : roots)
        {
            m_Nodes.push_back(new SlowNode(m_Director.GetPools()));
            ASSERT_TRUE(Playable::Connect(m_Nodes.back(), root, 0, -1));
        }
        m_Director.StageStep(kDirectorAfterUpdateStage);
    }
    const size_t parallelEntries = m_Director.GetParallelEntries(kDirectorAfterUpdateStage).size();
    if (!running)
        StopJobSystem();

    EXPECT_EQ(callsBefore, 0);
    EXPECT_EQ(parallelEntries, size_t{kGraphs});
    EXPECT_EQ(player.calls, kGraphs * kFrames);
    EXPECT_EQ(player.offMainThread, 0);
    EXPECT_EQ(player.flagged, kGraphs * kFrames);
}

TEST_F(DirectorManagerTest, AfterWarmUpAFrameOfTwoHundredGraphsAllocatesNothing)
{
    const DirectorStage stages[] = {kDirectorFixedStage, kDirectorAfterUpdateStage, kDirectorBeforeAnimationStage};
    for (int i = 0; i < 200; ++i)
    {
        Playable* mixer = new Playable(m_Director.GetPools(), kGenericMixerPlayableKind);
        Playable* input = new Playable(m_Director.GetPools(), kGenericMixerPlayableKind);
        m_Nodes.push_back(mixer);
        m_Nodes.push_back(input);
        ASSERT_TRUE(Playable::Connect(input, mixer, 0, -1));
        Played(mixer, i % 2 == 0 ? &m_Player : &m_StagedPlayer, stages[i % 3]);
    }
    // The staged player's callbacks log short texts into a log that keeps its room.
    s_Calls.reserve(16);
    auto frame = [&]
    {
        s_Calls.clear();
        m_Director.PrepareStep(0.016, 0.016, 1.0f);
        m_Director.FixedPrepareStep(0.02, 1.0f);
        RunAllStages();
    };
    frame();
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs()[0]->frameData.updateId, 11u);
    EXPECT_EQ(s_Calls, std::vector<std::string>({"callback A x100", "callback B x100"}));
}

TEST_F(DirectorManagerTest, ADestroyedPlayersOnlyGraphsLeaveTheNormalTimeListAtOnce)
{
    DirectorGraphPlayer other;
    DirectorGraph* own = Played(Node("own"), &m_Player, kDirectorAfterUpdateStage);
    DirectorGraph* shared = Played(Node("shared"), &m_Player, kDirectorAfterUpdateStage);
    m_Director.Bind(*shared, Node("other root"), &other, -1);
    Played(Node("fixed"), &m_Player, kDirectorFixedStage);

    m_Director.RemovePlayerGraphs(&m_Player);
    ASSERT_EQ(m_Director.GetNormalTimeGraphs().size(), 1u);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs()[0], shared);
    EXPECT_EQ(m_Director.GetFixedTimeGraphs().size(), 1u);
    // Still registered: stopping it afterwards frees it at the next stage like any other.
    m_Director.Stop(own);
    m_Director.StageStep(kDirectorFixedStage);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs().size(), 1u);
}

DirectorManager* s_PlayingDirector = nullptr;
Playable* s_NodeToPlay = nullptr;
DirectorGraphPlayer* s_PlayerToPlay = nullptr;

void PlayFromCallback(const dynamic_array<StageEntry>&)
{
    DirectorGraph* graph = s_PlayingDirector->CreateGraph(kDirectorTimeScaled);
    graph->stage = kDirectorBeforeAnimationStage;
    s_PlayingDirector->Bind(*graph, s_NodeToPlay, s_PlayerToPlay, -1);
    s_PlayingDirector->Register(*graph);
    s_Calls.push_back(s_PlayingDirector->GetParallelEntries(kDirectorBeforeAnimationStage).empty() ? "deferred"
                                                                                                   : "added now");
}

class PlayingPlayer : public DirectorGraphPlayer
{
public:
    void GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests) override
    {
        requests.push_back({PlayFromCallback, kDirectorBeforeAnimationStage});
    }
};

TEST_F(DirectorManagerTest, AGraphPlayedDuringAStageJoinsWhenTheNextStageBegins)
{
    PlayingPlayer player;
    s_PlayingDirector = &m_Director;
    s_NodeToPlay = Node("played late");
    s_PlayerToPlay = &m_Player;
    Played(Node("trigger"), &player, kDirectorAfterAnimationStage);
    s_Calls.clear();

    m_Director.StageStep(kDirectorBeforeAnimationStage);
    // Binding walks the new graph at once; scheduling it waits.
    ASSERT_EQ(s_Calls, std::vector<std::string>({"prepare played late", "deferred"}));
    EXPECT_TRUE(m_Director.GetParallelEntries(kDirectorBeforeAnimationStage).empty());

    s_Calls.clear();
    m_Director.StageStep(kDirectorAfterAnimationStage);
    EXPECT_EQ(m_Director.GetParallelEntries(kDirectorBeforeAnimationStage).size(), 1u);
    EXPECT_EQ(m_Director.GetNormalTimeGraphs().size(), 2u);
}

TEST_F(DirectorManagerTest, ADestroyedBoundRootLeavesItsGraphsVisitsBeforeItIsFreed)
{
    Playable* root = Playable::Create(m_Director.GetPools(), kGenericMixerPlayableKind);
    ASSERT_TRUE(Playable::Connect(Playable::Create(m_Director.GetPools(), kGenericMixerPlayableKind), root, 0, -1));
    RecordingNode* kept = Node("kept");
    DirectorGraph* graph = m_Director.CreateGraph(kDirectorTimeScaled);
    m_Director.Bind(*graph, root, &m_Player, -1);
    m_Director.Bind(*graph, kept, &m_Player, -1);
    m_Director.Register(*graph);
    Played(Node("other"), &m_Player, kDirectorAfterUpdateStage);

    Playable::Destroy(root);
    s_Calls.clear();
    RunAllStages();

    ASSERT_EQ(graph->roots.size(), 1u);
    EXPECT_EQ(graph->roots[0], kept);
    EXPECT_EQ(graph->players.size(), 1u);
    EXPECT_EQ(graph->outputPorts.size(), 1u);
    EXPECT_EQ(graph->topologyHashes.size(), 1u);
    EXPECT_EQ(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).size(), 2u);
    EXPECT_EQ(m_Director.GetCallbackGroups(kDirectorAfterUpdateStage)[0].entries.size(), 2u);
    EXPECT_EQ(std::count(s_Calls.begin(), s_Calls.end(), "process kept port 0"), 1);
}
} // namespace directormanagertests
