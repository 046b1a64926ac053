#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Enlighten/Command.h"
#include "Platform/Enlighten/CpuWorker.h"

namespace Enlighten
{
// The solver's update manager: every change to the solver's objects is a command, run in the order it
// was queued by the solver's worker. A threaded manager runs its worker on a thread of its own (woken
// when a command is queued); otherwise each command runs at once on the calling thread. The enqueue
// operations and the flush belong to one thread (the host's main thread).
class MultithreadCpuUpdateManager
{
public:
    explicit MultithreadCpuUpdateManager(bool threadedWorker);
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

    // The objects stay the host's: it frees a removed one after a flush.
    void EnqueueAddSystem(BaseSystem* system);
    void EnqueueRemoveSystem(const Geo::GeoGuid& guid);
    void EnqueueAddProbeSet(BaseProbeSet* probeSet);
    void EnqueueRemoveProbeSet(const Geo::GeoGuid& guid);

private:
    void WorkerMain();

    CpuWorker m_Worker;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::unique_ptr<Command>> m_Commands;
    bool m_Running = false;
    bool m_Quit = false;
    std::thread m_Thread;
};
} // namespace Enlighten
