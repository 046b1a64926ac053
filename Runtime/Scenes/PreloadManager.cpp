#include "Runtime/Scenes/PreloadManager.h"

#include <atomic>
#include <chrono>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Graphics/AsyncUploadManager.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scenes/IntegrationClock.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

namespace preloaddetail
{
constexpr size_t kThreadStackSize = 0x20000;
constexpr size_t kThreadTempAllocatorSize = 0x40000;
constexpr int kThreadProcessor = 1;

PreloadManager* s_Instance = nullptr;

float TicksToMilliseconds(uint64_t ticks)
{
    return static_cast<float>(static_cast<double>(MachTicksToNanoseconds(ticks)) * 1e-9 * 1000.0);
}

} // namespace preloaddetail

PreloadManager::PreloadManager()
{
    m_Thread.SetName("TessalyPreload");
    m_Thread.ChangePriority(EngineThread::kBelowNormalPriority);
    m_WorkAvailable.Create();
    m_IntegrationDone.Create();
}

PreloadManager::~PreloadManager() = default;

void PreloadManager::AddToQueue(PreloadManagerOperation& operation)
{
    {
        ScopedMutexLock lock(m_Mutex);
        operation.AddReference();
        m_Queue.push_back(&operation);
        m_OperationCount.fetch_add(1, std::memory_order_release);
    }
    m_WorkAvailable.Signal();
}

int PreloadManager::BudgetForPriority(int priority)
{
    switch (priority)
    {
    case 0:
        return 2;
    case 2:
        return 10;
    case 4:
        return 50;
    default:
        return 4;
    }
}

bool PreloadManager::AnyUrgent()
{
    if (m_OperationCount.load(std::memory_order_acquire) == 0)
        return false;
    ScopedMutexLock lock(m_Mutex);
    for (PreloadManagerOperation* operation : m_Queue)
    {
        if (operation->IsUrgent())
            return true;
    }
    for (PreloadManagerOperation* operation : m_Integrating)
    {
        if (operation->IsUrgent())
            return true;
    }
    return false;
}

bool PreloadManager::HasPendingOperations()
{
    ScopedMutexLock lock(m_Mutex);
    return !m_Queue.empty() || !m_Integrating.empty();
}

void PreloadManager::UpdateMainThread()
{
    if (AnyUrgent())
    {
        WaitForAllOperations();
        return;
    }
    const int budget = BudgetForPriority(m_Thread.GetPriority());
    const uint64_t start = IntegrationClockNow();
    if (!IntegrateNext(kIntegrateNormally, budget))
        return;
    for (;;)
    {
        const int remaining = budget - static_cast<int>(IntegrationMillisecondsSince(start));
        if (remaining <= 0 || !IntegrateNext(kIntegrateNormally, remaining))
            return;
    }
}

void PreloadManager::StartThreadIfNeeded(bool force)
{
    if (m_Thread.IsRunning() || force || m_OperationCount.load(std::memory_order_acquire) == 0)
        return;
    {
        ScopedMutexLock lock(m_Mutex);
        if (m_Queue.empty())
            return;
    }
    m_Domain = ManagedCurrentDomain();
    m_Thread.SetTempAllocatorSize(preloaddetail::kThreadTempAllocatorSize);
    m_Thread.Start(&PreloadManager::ThreadMain, this, preloaddetail::kThreadStackSize, preloaddetail::kThreadProcessor);
}

void* PreloadManager::ThreadMain(void* self)
{
    PreloadManager& manager = *static_cast<PreloadManager*>(self);
    ManagedThreadAttach(manager.m_Domain);
    manager.m_Domain = nullptr;
    for (;;)
    {
        manager.m_WorkAvailable.WaitForSignal();
        EngineCallbacks::Get().preloadingThreadStep.Invoke();
        if (manager.m_Thread.IsQuitRequested())
        {
            ManagedThreadDetach(ManagedCurrentThread());
            return nullptr;
        }
        manager.PerformNext();
    }
}

void PreloadManager::PerformNext()
{
    PreloadManagerOperation* operation = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        if (m_Queue.empty())
            return;
        size_t chosen = 0;
        for (size_t i = 1; i < m_Queue.size(); i++)
        {
            if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority())
                chosen = i;
        }
        operation = m_Queue[chosen];
        m_Queue.erase(m_Queue.begin() + chosen);
        m_Integrating.push_back(operation);
    }
    operation->performStartTime = MachAbsoluteTime();
    operation->Perform();
    operation->performDuration = MachAbsoluteTime() - operation->performStartTime;
    const bool completesWithoutSignal = operation->CompletesWithoutSignal();
    operation->SetState(kOperationPerformed);
    {
        std::lock_guard<std::mutex> lock(m_PerformedMutex);
        m_Performed++;
    }
    m_PerformedChanged.notify_all();
    if (!completesWithoutSignal)
        m_IntegrationDone.WaitForSignal();
}

bool PreloadManager::IntegrateNext(int flags, int budgetMilliseconds)
{
    const bool force = (flags & kIntegrateForce) != 0;
    StartThreadIfNeeded(force);
    if (AsyncUploadManager* uploads = AsyncUploadManagerInstance())
        uploads->ApplyQualitySettings();
    // Procedural textures of what was loaded are computed on while loading goes on.
    SubstanceSystemService* substance = GetSubstanceSystemService();
    if (substance != nullptr && substance->IsBusy())
        substance->Update(force);
    if (m_OperationCount.load(std::memory_order_acquire) == 0)
        return false;
    PreloadManagerOperation* operation = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        if (m_Integrating.empty())
            return false;
        operation = m_Integrating[0];
    }
    const PreloadOperationState state = operation->GetState();
    const uint64_t sliceStart = MachAbsoluteTime();
    const bool integrated = operation->IntegrateTimeSliced(budgetMilliseconds);
    operation->timeSlicedIntegrationTime += MachAbsoluteTime() - sliceStart;
    if (!integrated)
        return false;
    const bool allowed = operation->GetAllowSceneActivation();
    if (state != kOperationPerformed || !(force || allowed || (flags & kIntegrateWaitingForAll) != 0))
        return false;

    const uint64_t integrationStart = MachAbsoluteTime();
    {
        ScopedMutexLock lock(m_Mutex);
        m_Integrating.erase(m_Integrating.begin());
        m_OperationCount.fetch_sub(1, std::memory_order_relaxed);
    }
    operation->IntegrateMainThread();
    if (!operation->CompletesWithoutSignal())
        m_IntegrationDone.Signal();

    OperationTimings timings;
    timings.perform = preloaddetail::TicksToMilliseconds(operation->performDuration);
    timings.integration = preloaddetail::TicksToMilliseconds(MachAbsoluteTime() - integrationStart);
    timings.timeSliced = preloaddetail::TicksToMilliseconds(operation->timeSlicedIntegrationTime);
    timings.total = preloaddetail::TicksToMilliseconds(MachAbsoluteTime() - operation->performStartTime);
    operation->ReportTimings(timings);

    operation->SetState(kOperationDone);
    operation->InvokeCoroutine();
    operation->Release();
    return true;
}

void PreloadManager::WaitForAllOperations()
{
    const int priority = m_Thread.GetPriority();
    m_Thread.ChangePriority(EngineThread::kHighPriority);
    // An operation integrated lets the next go on at once; otherwise the loading thread is given the time
    // the two sleeps gave it, which end as soon as it has performed an operation: a synchronous load waited
    // out the rest of a sleep, the processor idle, after each of its operations.
    while (HasPendingOperations())
    {
        uint64_t performed = 0;
        {
            std::lock_guard<std::mutex> lock(m_PerformedMutex);
            performed = m_Performed;
        }
        if (IntegrateNext(kIntegrateWaitingForAll, kUnlimitedBudget))
            continue;
        WaitForPerformed(performed, 0.011);
    }
    m_Thread.ChangePriority(priority);
}

void PreloadManager::WaitForPerformed(uint64_t performed, double seconds)
{
    std::unique_lock<std::mutex> lock(m_PerformedMutex);
    m_PerformedChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                [this, performed] { return m_Performed != performed; });
}

void PreloadManager::Stop()
{
    m_Thread.RequestQuit();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_WorkAvailable.Signal();
    for (;;)
    {
        {
            ScopedMutexLock lock(m_Mutex);
            if (!m_Thread.IsRunning() && m_Integrating.empty())
                break;
        }
        IntegrateNext(kIntegrateForce, kUnlimitedBudget);
        EngineThread::SleepSeconds(0.01);
    }
    m_Thread.Join();
    m_WorkAvailable.Create();
    std::vector<PreloadManagerOperation*> neverPerformed;
    {
        ScopedMutexLock lock(m_Mutex);
        neverPerformed.swap(m_Queue);
        m_OperationCount.fetch_sub(neverPerformed.size(), std::memory_order_relaxed);
        m_Domain = nullptr;
    }
    for (PreloadManagerOperation* operation : neverPerformed)
    {
        operation->CleanCoroutine();
        operation->Release();
    }
}

PreloadManager& PreloadManagerInstance()
{
    if (preloaddetail::s_Instance == nullptr)
        preloaddetail::s_Instance = new PreloadManager();
    return *preloaddetail::s_Instance;
}

void StopPreloadManager()
{
    if (preloaddetail::s_Instance != nullptr)
        preloaddetail::s_Instance->Stop();
}

void DestroyPreloadManager()
{
    if (preloaddetail::s_Instance == nullptr)
        return;
    preloaddetail::s_Instance->Stop();
    delete preloaddetail::s_Instance;
    preloaddetail::s_Instance = nullptr;
}

void SleepTenMilliseconds()
{
    EngineThread::SleepSeconds(0.01);
}
