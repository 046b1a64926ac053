#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Enlighten/Command.h"
#include "Platform/Enlighten/CpuWorker.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/UpdateManagerProperties.h"

namespace Enlighten
{
// The solver's update manager: every change to the solver's objects is a command, run in the order it
// was queued by the solver's worker. A threaded manager runs its worker on a thread of its own (woken
// when a command is queued); otherwise each command runs at once on the calling thread. The enqueue
// operations and the flush belong to one thread (the host's main thread). An update solves, on the
// worker, every probe set and system whose update counter asks for it (the systems spread over the
// thread group when there is one), with the lights held, the environment each is bound to and the
// worker's bounce scale.
class MultithreadCpuUpdateManager
{
public:
    // Updates the worker may have pending before the manager reports itself busy.
    static constexpr int kMaxPendingUpdates = 1;

    explicit MultithreadCpuUpdateManager(bool threadedWorker);
    // Threaded; launches the properties' thread group, which it owns and releases.
    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    virtual ~MultithreadCpuUpdateManager();
    MultithreadCpuUpdateManager(const MultithreadCpuUpdateManager&) = delete;
    MultithreadCpuUpdateManager& operator=(const MultithreadCpuUpdateManager&) = delete;

    bool RunsCommandsOnWorkerThread() const { return m_Thread.joinable(); }
    // Copies the command into the worker's buffer and wakes the worker; runs it at once without a
    // worker thread.
    void EnqueueCommand(const Command& command);
    // Returns after the worker has run every command queued so far.
    void FlushCommands();
    // Runs what is queued and ends the worker thread; later commands run on the calling thread.
    void StopWorker();

    // A system known by the GUID whose input points are the workspace's first block (six floats each:
    // position, then normal; a partial point at the end is ignored), in the kit's memory; null when the
    // kit's allocator refuses. The host destroys it, once removed, after a flush.
    BaseSystem* CreateSystem(const Geo::GeoGuid& guid, const InputWorkspace& workspace);
    static void DestroySystem(BaseSystem* system);
    // A probe set known by the GUID at the positions (three floats each), writing its coefficients to
    // the output, which holds kProbeFloats floats per probe; null when the kit's allocator refuses.
    BaseProbeSet* CreateProbeSet(const Geo::GeoGuid& guid, std::vector<float> positions, float* output);
    static void DestroyProbeSet(BaseProbeSet* probeSet);

    // The objects stay the host's: it frees a removed one after a flush.
    void EnqueueAddSystem(BaseSystem* system);
    void EnqueueRemoveSystem(const Geo::GeoGuid& guid);
    void EnqueueAddProbeSet(BaseProbeSet* probeSet);
    void EnqueueRemoveProbeSet(const Geo::GeoGuid& guid);
    // The system of the GUID writes its solves into the space from then on (none: nothing is written).
    void EnqueueSetSolutionSpace(const Geo::GeoGuid& guid, RadSystemSolutionSpace* space);
    // The worker detaches each space (null entries are skipped) from the systems it holds and releases
    // it.
    void EnqueueReleaseSolutionSpaces(std::vector<RadSystemSolutionSpace*> spaces);
    // False, queueing nothing, when the update rate is not above 0.
    bool EnqueueWorkerProperties(const UpdateManagerWorkerProperties& properties);
    // -1: solve without limit; n: n more solves; 0: none. For every system and probe set held.
    void EnqueueSetUpdateCounters(int32_t counter);

    void EnqueueUpdateLight(const LightRecord& light);
    void EnqueueRemoveLight(const Geo::GeoGuid& guid);
    // The faces are copied into the command: the host may rewrite its buffer at once.
    void EnqueueUpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution, const float* faces);
    void EnqueueRemoveEnvironment(const Geo::GeoGuid& guid);
    void EnqueueMarkEnvironmentChanged();

    // The worker copies the system's last solved lighting (three floats per input point) into the
    // host's vector, which must stay alive until a flush; left empty when no system has the GUID.
    void EnqueueCopyInputLighting(const Geo::GeoGuid& guid, std::vector<float>* output);

    // One update: queued behind the commands before it.
    void RunUpdate();
    bool IsBusy() const { return m_PendingUpdates.load() >= kMaxPendingUpdates; }
    // Commands queued (or run at once) since construction.
    uint64_t GetCommandCount() const { return m_CommandCount; }
    // Updates the worker has finished, and those asked for (on the thread that asks).
    uint64_t GetUpdateCount() const { return m_UpdateCount.load(); }
    uint64_t GetRequestedUpdateCount() const { return m_RequestedUpdateCount; }
    const UpdateManagerProperties& GetProperties() const { return m_Properties; }
    // The worker's state; read only after a flush, from the thread that flushed.
    const CpuWorker& GetWorker() const { return m_Worker; }

private:
    void WorkerMain();
    void Solve(CpuWorker& worker);

    UpdateManagerProperties m_Properties;
    CpuWorker m_Worker;
    uint64_t m_CommandCount = 0;
    uint64_t m_RequestedUpdateCount = 0;
    std::atomic<int> m_PendingUpdates{0};
    std::atomic<uint64_t> m_UpdateCount{0};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::unique_ptr<Command>> m_Commands;
    bool m_Running = false;
    bool m_Quit = false;
    std::thread m_Thread;
};
} // namespace Enlighten
