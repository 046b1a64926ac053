#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

#include <cstring>
#include <new>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/ThreadGroup.h"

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

SolveInput MakeSolveInput(const CpuWorker& worker, const Geo::GeoGuid& environmentGuid)
{
    SolveInput input;
    input.m_Lights = worker.GetLights();
    input.m_BounceScale = worker.GetWorkerProperties().m_BounceScale;
    if (const EnvironmentRecord* environment = worker.FindEnvironment(environmentGuid))
        EnvironmentMean(*environment, input.m_Ambient);
    return input;
}

// The systems of one update, handed out one at a time to whichever thread asks next.
class SolveTask : public TaskContext
{
public:
    SolveTask(const CpuWorker& worker, const std::vector<BaseSystem*>& systems) : m_Worker(worker), m_Systems(systems)
    {
    }
    bool Step(uint32_t) override
    {
        const size_t index = m_Next.fetch_add(1);
        if (index >= m_Systems.size())
            return false;
        BaseSystem& system = *m_Systems[index];
        system.Solve(MakeSolveInput(m_Worker, system.GetEnvironmentGuid()));
        return index + 1 < m_Systems.size();
    }

private:
    const CpuWorker& m_Worker;
    const std::vector<BaseSystem*>& m_Systems;
    std::atomic<size_t> m_Next{0};
};
} // namespace

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(bool threadedWorker)
{
    if (threadedWorker)
        m_Thread = std::thread(&MultithreadCpuUpdateManager::WorkerMain, this);
}

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties)
{
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Launch();
    m_Thread = std::thread(&MultithreadCpuUpdateManager::WorkerMain, this);
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    StopWorker();
    if (IThreadGroup* group = m_Properties.m_ThreadGroup)
    {
        group->Shutdown();
        group->Release();
    }
}

void MultithreadCpuUpdateManager::EnqueueCommand(const Command& command)
{
    ++m_CommandCount;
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

BaseSystem* MultithreadCpuUpdateManager::CreateSystem(const Geo::GeoGuid& guid, const InputWorkspace& workspace)
{
    void* memory = Geo::AlignedMalloc(sizeof(BaseSystem), alignof(BaseSystem));
    if (memory == nullptr)
        return nullptr;
    BaseSystem* system = new (memory) BaseSystem(guid);
    const BlobBlock& block = workspace.m_Blocks[0];
    const size_t count =
        block.m_Data != nullptr && block.m_Length > 0 ? size_t(block.m_Length) / sizeof(InputPoint) : 0;
    std::vector<InputPoint> points(count);
    if (count > 0)
        std::memcpy(points.data(), block.m_Data, count * sizeof(InputPoint));
    system->SetInputPoints(std::move(points));
    return system;
}

void MultithreadCpuUpdateManager::DestroySystem(BaseSystem* system)
{
    if (system == nullptr)
        return;
    system->~BaseSystem();
    Geo::AlignedFree(system);
}

BaseProbeSet* MultithreadCpuUpdateManager::CreateProbeSet(const Geo::GeoGuid& guid, std::vector<float> positions,
                                                          float* output)
{
    void* memory = Geo::AlignedMalloc(sizeof(BaseProbeSet), alignof(BaseProbeSet));
    if (memory == nullptr)
        return nullptr;
    BaseProbeSet* probeSet = new (memory) BaseProbeSet(guid);
    probeSet->SetProbes(std::move(positions), output);
    return probeSet;
}

void MultithreadCpuUpdateManager::DestroyProbeSet(BaseProbeSet* probeSet)
{
    if (probeSet == nullptr)
        return;
    probeSet->~BaseProbeSet();
    Geo::AlignedFree(probeSet);
}

void MultithreadCpuUpdateManager::EnqueueAddSystem(BaseSystem* system)
{
    Enqueue(*this, [system](CpuWorker& worker) { worker.AddSystem(system); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveSystem(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveSystem(guid); });
}

void MultithreadCpuUpdateManager::EnqueueSetSolutionSpace(const Geo::GeoGuid& guid, RadSystemSolutionSpace* space)
{
    Enqueue(*this,
            [guid, space](CpuWorker& worker)
            {
                if (BaseSystem* system = worker.FindSystem(guid))
                    system->SetSolutionSpace(space);
            });
}

void MultithreadCpuUpdateManager::EnqueueReleaseSolutionSpaces(std::vector<RadSystemSolutionSpace*> spaces)
{
    Enqueue(*this,
            [spaces](CpuWorker& worker)
            {
                for (RadSystemSolutionSpace* space : spaces)
                {
                    if (space == nullptr)
                        continue;
                    worker.DetachSolutionSpace(space);
                    ReleaseSystemSolutionSpace(space);
                }
            });
}

void MultithreadCpuUpdateManager::EnqueueCopyInputLighting(const Geo::GeoGuid& guid, std::vector<float>* output)
{
    Enqueue(*this,
            [guid, output](CpuWorker& worker)
            {
                if (const BaseSystem* system = worker.FindSystem(guid))
                    *output = system->GetOutput();
                else
                    output->clear();
            });
}

void MultithreadCpuUpdateManager::EnqueueAddProbeSet(BaseProbeSet* probeSet)
{
    Enqueue(*this, [probeSet](CpuWorker& worker) { worker.AddProbeSet(probeSet); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveProbeSet(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveProbeSet(guid); });
}

bool MultithreadCpuUpdateManager::EnqueueWorkerProperties(const UpdateManagerWorkerProperties& properties)
{
    if (!(properties.m_UpdateRate > 0.0f))
        return false;
    Enqueue(*this, [properties](CpuWorker& worker) { worker.SetWorkerProperties(properties); });
    return true;
}

void MultithreadCpuUpdateManager::EnqueueSetUpdateCounters(int32_t counter)
{
    Enqueue(*this, [counter](CpuWorker& worker) { worker.SetUpdateCounters(counter); });
}

void MultithreadCpuUpdateManager::RunUpdate()
{
    ++m_RequestedUpdateCount;
    ++m_PendingUpdates;
    Enqueue(*this,
            [this](CpuWorker& worker)
            {
                Solve(worker);
                ++m_UpdateCount;
                --m_PendingUpdates;
            });
}

void MultithreadCpuUpdateManager::Solve(CpuWorker& worker)
{
    for (BaseProbeSet* probeSet : worker.ProbeSetsToSolve())
        probeSet->Solve(MakeSolveInput(worker, probeSet->GetEnvironmentGuid()));
    const std::vector<BaseSystem*> systems = worker.SystemsToSolve();
    if (systems.empty())
        return;
    SolveTask task(worker, systems);
    IThreadGroup* group = m_Properties.m_ThreadGroup;
    if (group == nullptr)
    {
        RunThreadGroupTask({&task, nullptr, 0});
        return;
    }
    std::vector<ThreadGroupTask> tasks(size_t(group->GetNumThreads()), ThreadGroupTask{&task, nullptr, 0});
    group->Execute(tasks.data());
}

void MultithreadCpuUpdateManager::EnqueueUpdateLight(const LightRecord& light)
{
    Enqueue(*this, [light](CpuWorker& worker) { worker.UpdateLight(light); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveLight(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveLight(guid); });
}

void MultithreadCpuUpdateManager::EnqueueUpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution,
                                                           const float* faces)
{
    EnvironmentRecord environment{guid, resolution, {}};
    if (resolution > 0)
        environment.m_Faces.assign(faces, faces + size_t(6) * size_t(resolution) * size_t(resolution) * 4);
    Enqueue(*this, [environment](CpuWorker& worker) { worker.UpdateEnvironment(environment); });
}

void MultithreadCpuUpdateManager::EnqueueRemoveEnvironment(const Geo::GeoGuid& guid)
{
    Enqueue(*this, [guid](CpuWorker& worker) { worker.RemoveEnvironment(guid); });
}

void MultithreadCpuUpdateManager::EnqueueMarkEnvironmentChanged()
{
    Enqueue(*this, [](CpuWorker& worker) { worker.MarkEnvironmentChanged(); });
}
} // namespace Enlighten
