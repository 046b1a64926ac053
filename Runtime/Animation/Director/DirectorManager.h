#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Director/DirectorGraph.h"
#include "Runtime/Animation/Director/DirectorGraphPlayer.h"
#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Animation/Director/StageEntry.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class AtomicStack;

struct StageCallbackGroup
{
    StageCallback callback;
    dynamic_array<StageEntry> entries{kMemDynamicArray};
};

// The scheduler of played graphs: it advances their clocks and visits them at seven stages of the
// frame, graphs without managed nodes on the job workers, the others on the main thread, then runs
// the players' callbacks. Changes made while a stage runs wait in queues until the next stage begins.
// Main thread only, except the queues.
class DirectorManager
{
public:
    DirectorManager();
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

    PlayablePools& GetPools() { return m_Pools; }

    // A graph for a player: scheduled unless the mode is manual, in the normal time list at the
    // after-update stage until the player chooses otherwise.
    DirectorGraph* CreateGraph(DirectorTimeUpdateMode mode);
    // Binds root to the graph for player; a negative port is the root's last output. Walks the graph
    // once to learn whether it may run on the workers. The player data reaches the scripts' frames
    // from the graph's registration on.
    void Bind(DirectorGraph& graph, Playable* root, DirectorGraphPlayer* player, int32_t outputPort,
              ManagedObjectPtr playerData = nullptr);
    void Register(DirectorGraph& graph);
    // Marks the graph deleted: a registered one leaves at the next stage, another is freed now.
    void Stop(DirectorGraph* graph);
    // Takes the graphs only this player plays out of the normal time list at once.
    void RemovePlayerGraphs(DirectorGraphPlayer* player);

    // Refills the port pool, then advances the normal time list's clocks by their modes' deltas.
    void PrepareStep(double scaledDelta, double unscaledDelta, float timeScale);
    // Advances the fixed time list's clocks by one fixed step.
    void FixedPrepareStep(double fixedDelta, float timeScale);
    void StageStep(DirectorStage stage);

    bool IsInStage() const { return m_InStage; }
    const dynamic_array<DirectorGraph*>& GetNormalTimeGraphs() const { return m_NormalTimeGraphs; }
    const dynamic_array<DirectorGraph*>& GetFixedTimeGraphs() const { return m_FixedTimeGraphs; }
    const dynamic_array<StageEntry>& GetParallelEntries(DirectorStage stage) const { return m_Parallel[stage]; }
    const dynamic_array<StageEntry>& GetMainThreadEntries(DirectorStage stage) const { return m_MainThread[stage]; }
    const std::vector<StageCallbackGroup>& GetCallbackGroups(DirectorStage stage) const { return m_Groups[stage]; }

private:
    void AddToScheduler(DirectorGraph& graph);
    void RemoveFromScheduler(DirectorGraph& graph);
    void DrainPendingAdds();
    void DrainPendingRemovals();
    // A destroyed root is about to be freed: its bindings and visits go first, so no stage walks it.
    void UnbindDestroyedRoots();
    // Graphs that gained managed code since they were bound leave the workers for the main thread.
    void MoveManagedGraphsToMainThread();
    // Walks the entry's graph with the nodes' PrepareFrame and records the topology it saw.
    static void VisitEntry(StageEntry& entry);
    static void VisitParallelEntry(void* manager, unsigned index);
    // On the main thread: a visit that saw the connections change flags the frame and tells the player.
    static void ActOnTopologyChange(StageEntry& entry);
    static void FreeGraph(DirectorGraph* graph);

    dynamic_array<StageEntry> m_Parallel[kDirectorStageCount];
    dynamic_array<StageEntry> m_MainThread[kDirectorStageCount];
    std::vector<StageCallbackGroup> m_Groups[kDirectorStageCount];
    dynamic_array<DirectorGraph*> m_NormalTimeGraphs{kMemDirector};
    dynamic_array<DirectorGraph*> m_FixedTimeGraphs{kMemDirector};
    AtomicStack* m_PendingAdd;
    AtomicStack* m_PendingRemoval;
    PlayablePools m_Pools;
    uint32_t m_ManagedConnectionsSeen = 0;
    DirectorStage m_RunningStage = kDirectorFixedStage;
    bool m_InStage = false;
};

// The one scheduler the player loop drives, from the animation module's start to its clean-up.
DirectorManager* GetDirectorManager();
void StartDirectorManager();
void StopDirectorManager();
