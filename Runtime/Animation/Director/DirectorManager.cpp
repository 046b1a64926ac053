#include "Runtime/Animation/Director/DirectorManager.h"

#include <algorithm>
#include <new>

#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Animation/Director/PlayableTraverser.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace
{
DirectorManager* g_DirectorManager = nullptr;

struct PrepareVisit
{
    const FrameData* frame;
};

void PrepareNode(Playable& node, Playable* parent, float, void* context)
{
    node.PrepareFrame(*static_cast<PrepareVisit*>(context)->frame, parent);
}

struct ProcessVisit
{
    const FrameData* frame;
    DirectorGraphPlayer* player;
    int32_t port;
};

void ProcessNode(Playable& node, Playable*, float, void* context)
{
    const ProcessVisit& visit = *static_cast<ProcessVisit*>(context);
    node.ProcessFrame(*visit.frame, visit.player, visit.port);
}

template <class T, class Predicate> void RemoveBySwap(dynamic_array<T>& list, Predicate matches)
{
    for (size_t i = 0; i < list.size();)
    {
        if (!matches(list[i]))
        {
            ++i;
            continue;
        }
        list[i] = list.back();
        list.resize(list.size() - 1);
    }
}

bool RemoveOneBySwap(dynamic_array<DirectorGraph*>& list, DirectorGraph* graph)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] != graph)
            continue;
        list[i] = list.back();
        list.resize(list.size() - 1);
        return true;
    }
    return false;
}

// Removes element index of the list, keeping the others' order.
template <class T> void RemoveInOrder(dynamic_array<T>& list, size_t index)
{
    std::copy(list.begin() + index + 1, list.end(), list.begin() + index);
    list.resize(list.size() - 1);
}

// The queue pops newest first; the scheduler takes graphs in the order they were queued.
template <class Function> void DrainInOrder(AtomicStack& queue, Function function)
{
    AtomicNode* reversed = nullptr;
    for (AtomicNode* node = queue.PopAll(); node != nullptr;)
    {
        AtomicNode* next = node->Next();
        node->SetNext(reversed);
        reversed = node;
        node = next;
    }
    while (reversed != nullptr)
    {
        AtomicNode* next = reversed->Next();
        function(*reinterpret_cast<DirectorGraphLink*>(reversed)->graph);
        reversed = next;
    }
}

struct TimeAdvance
{
    dynamic_array<DirectorGraph*>* graphs;
    double scaledDelta;
    double unscaledDelta;
    float timeScale;
    bool fixedStep;
};

void AdvanceOne(void* context, unsigned index)
{
    const TimeAdvance& advance = *static_cast<TimeAdvance*>(context);
    DirectorGraph& graph = *(*advance.graphs)[index];
    const double delta = advance.fixedStep
                             ? advance.scaledDelta
                             : SelectDirectorDelta(graph.timeUpdateMode, advance.scaledDelta, advance.unscaledDelta);
    AdvanceDirectorGraphTime(graph, delta, advance.timeScale);
}

void AdvanceAll(dynamic_array<DirectorGraph*>& graphs, TimeAdvance& advance)
{
    advance.graphs = &graphs;
    JobGroupHandle job;
    ScheduleParallelJob(job, AdvanceOne, &advance, static_cast<int>(graphs.size()));
    WaitForJobGroup(job);
}
} // namespace

void DirectorGraphPlayer::GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests)
{
    requests.push_back({ProcessFramePass, kDirectorAfterUpdateStage});
}

void ProcessFramePass(const dynamic_array<StageEntry>& entries)
{
    for (const StageEntry& entry : entries)
    {
        ProcessVisit visit{&entry.graph->frameData, entry.player, entry.outputPort};
        PlayableTraverser traverser(ProcessNode, &visit, false);
        traverser.Traverse(entry.root);
    }
}

DirectorManager::DirectorManager() : m_PendingAdd(AtomicStack::Create()), m_PendingRemoval(AtomicStack::Create())
{
    for (auto& list : m_Parallel)
        list = dynamic_array<StageEntry>(kMemDirector);
    for (auto& list : m_MainThread)
        list = dynamic_array<StageEntry>(kMemDirector);
}

DirectorManager::~DirectorManager()
{
    // Queued graphs join the lists first, so that the stopped ones are freed by the removal drain and
    // the rest with the lists.
    DrainPendingAdds();
    DrainPendingRemovals();
    AtomicStack::Destroy(m_PendingAdd);
    AtomicStack::Destroy(m_PendingRemoval);
    for (DirectorGraph* graph : m_NormalTimeGraphs)
        FreeGraph(graph);
    for (DirectorGraph* graph : m_FixedTimeGraphs)
        FreeGraph(graph);
}

DirectorGraph* DirectorManager::CreateGraph(DirectorTimeUpdateMode mode)
{
    void* memory = AllocateWithLabel(sizeof(DirectorGraph), alignof(DirectorGraph), kMemDirector, kAllocateOptionNone,
                                     __FILE__, __LINE__);
    DirectorGraph* graph = new (memory) DirectorGraph();
    graph->timeUpdateMode = mode;
    return graph;
}

void DirectorManager::FreeGraph(DirectorGraph* graph)
{
    ManagedGCHandleFree(graph->playerDataHandle);
    graph->~DirectorGraph();
    FreeWithLabel(graph, kMemDirector);
}

void DirectorManager::Bind(DirectorGraph& graph, Playable* root, DirectorGraphPlayer* player, int32_t outputPort,
                           ManagedObjectPtr playerData)
{
    if (root == nullptr)
    {
        ErrorString("The playable you are trying to bind is null.");
        return;
    }
    if (player == nullptr)
    {
        ErrorString("The player you are trying to bind is null.");
        return;
    }
    graph.players.push_back(player);
    graph.outputPorts.push_back(outputPort < 0 ? root->GetOutputCount() - 1 : outputPort);
    graph.roots.push_back(root);
    if (playerData != nullptr)
    {
        // A second binding's data replaces the first's, which would otherwise stay pinned for good.
        ManagedGCHandleFree(graph.playerDataHandle);
        graph.playerDataHandle = ManagedGCHandleNew(playerData);
    }
    graph.frameData.updateId = 0;
    PrepareVisit visit{&graph.frameData};
    PlayableTraverser traverser(PrepareNode, &visit, true);
    traverser.Traverse(root);
    // The whole subtree, not only what the weights let the walk reach: a weight may rise later.
    graph.frameData.threadSafe = traverser.IsThreadSafe() && root->IsSubtreeThreadSafe();
    graph.topologyHashes.push_back(traverser.GetTopologyHash());
}

void DirectorManager::Register(DirectorGraph& graph)
{
    if (graph.registered)
        return;
    graph.frameData.playerData = ManagedGCHandleTarget(graph.playerDataHandle);
    if (graph.timeUpdateMode != kDirectorTimeManual)
    {
        if (m_InStage)
            m_PendingAdd->Push(&graph.pendingAddLink.node);
        else
            AddToScheduler(graph);
    }
    graph.registered = true;
}

void DirectorManager::Stop(DirectorGraph* graph)
{
    if (graph == nullptr)
        return;
    graph->deleted = true;
    if (!graph->registered)
    {
        FreeGraph(graph);
        return;
    }
    m_PendingRemoval->Push(&graph->pendingRemovalLink.node);
    graph->registered = false;
}

void DirectorManager::RemovePlayerGraphs(DirectorGraphPlayer* player)
{
    for (size_t i = m_NormalTimeGraphs.size(); i-- > 0;)
    {
        DirectorGraph* graph = m_NormalTimeGraphs[i];
        if (graph->players.size() == 1 && graph->players[0] == player)
            RemoveFromScheduler(*graph);
    }
}

void DirectorManager::AddToScheduler(DirectorGraph& graph)
{
    (graph.stage == kDirectorFixedStage ? m_FixedTimeGraphs : m_NormalTimeGraphs).push_back(&graph);
    dynamic_array<StageEntry>& visits =
        graph.frameData.threadSafe ? m_Parallel[graph.stage] : m_MainThread[graph.stage];
    for (size_t j = 0; j < graph.players.size(); ++j)
    {
        StageEntry entry{&graph, graph.players[j], graph.outputPorts[j], graph.roots[j], graph.topologyHashes[j]};
        visits.push_back(entry);
        dynamic_array<StageCallbackRequest> requests(kMemDirector);
        graph.players[j]->GetStageCallbacks(requests);
        for (const StageCallbackRequest& request : requests)
        {
            std::vector<StageCallbackGroup>& groups = m_Groups[request.stage];
            StageCallbackGroup* group = nullptr;
            for (StageCallbackGroup& candidate : groups)
                if (candidate.callback == request.callback)
                    group = &candidate;
            if (group == nullptr)
            {
                groups.push_back({request.callback, dynamic_array<StageEntry>(kMemDynamicArray)});
                group = &groups.back();
            }
            group->entries.push_back(entry);
        }
    }
}

void DirectorManager::RemoveFromScheduler(DirectorGraph& graph)
{
    const bool wasNormal = RemoveOneBySwap(m_NormalTimeGraphs, &graph);
    const bool wasFixed = RemoveOneBySwap(m_FixedTimeGraphs, &graph);
    if (!wasNormal && !wasFixed)
        return;
    auto ofGraph = [&graph](const StageEntry& entry) { return entry.graph == &graph; };
    RemoveBySwap(m_Parallel[graph.stage], ofGraph);
    RemoveBySwap(m_MainThread[graph.stage], ofGraph);
    for (std::vector<StageCallbackGroup>& groups : m_Groups)
        for (StageCallbackGroup& group : groups)
            RemoveBySwap(group.entries, ofGraph);
}

void DirectorManager::UnbindDestroyedRoots()
{
    auto destroyedRoot = [](const StageEntry& entry) { return entry.root->IsBeingDestroyed(); };
    for (int stage = 0; stage < kDirectorStageCount; ++stage)
    {
        RemoveBySwap(m_Parallel[stage], destroyedRoot);
        RemoveBySwap(m_MainThread[stage], destroyedRoot);
        for (StageCallbackGroup& group : m_Groups[stage])
            RemoveBySwap(group.entries, destroyedRoot);
    }
    for (dynamic_array<DirectorGraph*>* graphs : {&m_NormalTimeGraphs, &m_FixedTimeGraphs})
        for (DirectorGraph* graph : *graphs)
            for (size_t j = graph->roots.size(); j-- > 0;)
            {
                if (!graph->roots[j]->IsBeingDestroyed())
                    continue;
                RemoveInOrder(graph->roots, j);
                RemoveInOrder(graph->players, j);
                RemoveInOrder(graph->outputPorts, j);
                RemoveInOrder(graph->topologyHashes, j);
            }
}

void DirectorManager::MoveManagedGraphsToMainThread()
{
    for (int stage = 0; stage < kDirectorStageCount; ++stage)
    {
        dynamic_array<StageEntry>& parallel = m_Parallel[stage];
        for (size_t i = 0; i < parallel.size();)
        {
            if (parallel[i].root->IsSubtreeThreadSafe())
            {
                ++i;
                continue;
            }
            parallel[i].graph->frameData.threadSafe = false;
            m_MainThread[stage].push_back(parallel[i]);
            parallel[i] = parallel.back();
            parallel.resize(parallel.size() - 1);
        }
    }
}

void DirectorManager::DrainPendingAdds()
{
    DrainInOrder(*m_PendingAdd, [this](DirectorGraph& graph) { AddToScheduler(graph); });
}

void DirectorManager::DrainPendingRemovals()
{
    DrainInOrder(*m_PendingRemoval,
                 [this](DirectorGraph& graph)
                 {
                     RemoveFromScheduler(graph);
                     if (graph.deleted)
                         FreeGraph(&graph);
                 });
}

void DirectorManager::PrepareStep(double scaledDelta, double unscaledDelta, float timeScale)
{
    m_Pools.ports.Refill();
    TimeAdvance advance{nullptr, scaledDelta, unscaledDelta, timeScale, false};
    AdvanceAll(m_NormalTimeGraphs, advance);
}

void DirectorManager::FixedPrepareStep(double fixedDelta, float timeScale)
{
    TimeAdvance advance{nullptr, fixedDelta, fixedDelta, timeScale, true};
    AdvanceAll(m_FixedTimeGraphs, advance);
}

void DirectorManager::VisitEntry(StageEntry& entry)
{
    PrepareVisit visit{&entry.graph->frameData};
    PlayableTraverser traverser(PrepareNode, &visit, true);
    traverser.Traverse(entry.root);
    entry.visitedTopologyHash = traverser.GetTopologyHash();
}

void DirectorManager::ActOnTopologyChange(StageEntry& entry)
{
    if (entry.visitedTopologyHash == entry.topologyHash)
        return;
    FrameData& frame = entry.graph->frameData;
    frame.flags |= kFrameTopologyChanged;
    entry.player->OnGraphTopologyChanged(frame, entry.root, entry.outputPort);
    entry.topologyHash = entry.visitedTopologyHash;
}

void DirectorManager::VisitParallelEntry(void* manager, unsigned index)
{
    DirectorManager& self = *static_cast<DirectorManager*>(manager);
    VisitEntry(self.m_Parallel[self.m_RunningStage][index]);
}

void DirectorManager::StageStep(DirectorStage stage)
{
    DrainPendingAdds();
    DrainPendingRemovals();
    if (!m_Pools.destroyQueue.IsEmpty())
        UnbindDestroyedRoots();
    if (const uint32_t connections = m_Pools.managedConnections.load(std::memory_order_relaxed);
        connections != m_ManagedConnectionsSeen)
    {
        m_ManagedConnectionsSeen = connections;
        MoveManagedGraphsToMainThread();
    }
    m_Pools.destroyQueue.DeleteQueued();
    m_InStage = true;
    m_RunningStage = stage;
    dynamic_array<StageEntry>& parallel = m_Parallel[stage];
    JobGroupHandle job;
    ScheduleParallelJob(job, VisitParallelEntry, this, static_cast<int>(parallel.size()), nullptr, kJobFlagImmediate);
    for (StageEntry& entry : m_MainThread[stage])
    {
        VisitEntry(entry);
        ActOnTopologyChange(entry);
    }
    WaitForJobGroup(job);
    for (size_t i = 0; i < parallel.size(); ++i)
        ActOnTopologyChange(parallel[i]);
    // A callback may play a graph: groups can grow while they are walked, so no references are kept.
    std::vector<StageCallbackGroup>& groups = m_Groups[stage];
    for (size_t g = 0; g < groups.size(); ++g)
        groups[g].callback(groups[g].entries);
    m_InStage = false;
}

DirectorManager* GetDirectorManager()
{
    return g_DirectorManager;
}

void StartDirectorManager()
{
    if (g_DirectorManager != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(DirectorManager), alignof(DirectorManager), kMemDirector,
                                     kAllocateOptionNone, __FILE__, __LINE__);
    g_DirectorManager = new (memory) DirectorManager();
}

void StopDirectorManager()
{
    if (g_DirectorManager == nullptr)
        return;
    g_DirectorManager->~DirectorManager();
    FreeWithLabel(g_DirectorManager, kMemDirector);
    g_DirectorManager = nullptr;
}
