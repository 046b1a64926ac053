#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

namespace Enlighten
{
namespace
{
template <class Function> class WorkerCommand : public Command
{
public:
    explicit WorkerCommand(Function function) : m_Function(function) {}
    void Execute(CpuWorker& worker) const override { m_Function(worker); }
    std::unique_ptr<Command> Clone() const override { return std::make_unique<WorkerCommand>(*this); }

private:
    Function m_Function;
};

template <class Function> void Enqueue(MultithreadCpuUpdateManager& manager, Function function)
{
    manager.EnqueueCommand(WorkerCommand<Function>(function));
}
} // namespace

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(bool threadedWorker)
{
    if (threadedWorker)
        m_Thread = std::thread(&MultithreadCpuUpdateManager::WorkerMain, this);
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    StopWorker();
}

void MultithreadCpuUpdateManager::EnqueueCommand(const Command& command)
{
    if (!RunsCommandsOnWorkerThread())
    {
        command.Execute(m_Worker);
        return;
    }
    std::unique_ptr<Command> copy = command.Clone();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Commands.push_back(std::move(copy));
    }
    m_Wake.notify_one();
}

void MultithreadCpuUpdateManager::FlushCommands()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Commands.empty() && !m_Running; });
}

void MultithreadCpuUpdateManager::StopWorker()
{
    if (!m_Thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

void MultithreadCpuUpdateManager::WorkerMain()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Quit || !m_Commands.empty(); });
        if (m_Commands.empty())
            return;
        std::unique_ptr<Command> command = std::move(m_Commands.front());
        m_Commands.pop_front();
        m_Running = true;
        lock.unlock();
        command->Execute(m_Worker);
        command.reset();
        lock.lock();
        m_Running = false;
        if (m_Commands.empty())
            m_Idle.notify_all();
    }
}

void MultithreadCpuUpdateManager::EnqueueAddSystem(BaseSystem* system)
{
    Enqueue(*this, [system](CpuWorker& worker) { worker.AddSystem(system); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveSystem(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveSystem(guid); });
}

void MultithreadCpuUpdateManager::EnqueueAddProbeSet(BaseProbeSet* probeSet)
{
    Enqueue(*this, [probeSet](CpuWorker& worker) { worker.AddProbeSet(probeSet); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveProbeSet(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveProbeSet(guid); });
}
} // namespace Enlighten
