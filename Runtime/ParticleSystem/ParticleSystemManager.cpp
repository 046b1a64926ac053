#include "Runtime/ParticleSystem/ParticleSystemManager.h"

#include <algorithm>
#include <memory>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleLightRenderPass.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRendererPreparation.h"
#include "Runtime/Settings/QualitySettings.h"

namespace
{
std::unique_ptr<ParticleSystemManager> s_Manager;

// Longest jobs first, when the list is short enough for the sort to pay.
constexpr size_t kMaxSortedJobs = 64;

void SortByParticleCount(dynamic_array<JobBatchItem>& jobs)
{
    if (jobs.size() > kMaxSortedJobs)
        return;
    std::sort(jobs.begin(), jobs.end(),
              [](const JobBatchItem& a, const JobBatchItem& b)
              {
                  return static_cast<ParticleSystem*>(a.userData)->GetParticles().GetParticleCount() >
                         static_cast<ParticleSystem*>(b.userData)->GetParticles().GetParticleCount();
              });
}

bool IsOnActiveGameObject(ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

ParticleSystemManager::ParticleSystemManager()
{
    m_ActiveSystems.reserve(32);
    m_Random.SeedFromTime();
    EngineCallbacks::Get().visibleRenderersOfType[Renderer::kParticleSystemRendererType].Register(
        &PrepareParticleRenderers);
}

// Systems that outlive the manager must not reach for it to leave the list.
ParticleSystemManager::~ParticleSystemManager()
{
    EngineCallbacks::Get().visibleRenderersOfType[Renderer::kParticleSystemRendererType].Unregister(
        &PrepareParticleRenderers);
    if (m_LightPassRegistered)
        EngineCallbacks::Get().extraLightProviders.Unregister(&ParticleLightRenderPass);
    WaitForJobGroup(m_CollisionGroup);
    WaitForJobGroup(m_MainGroup);
    for (ParticleSystem* system : m_ActiveSystems)
        system->SetActiveIndex(-1);
}

void ParticleSystemManager::RegisterLightPass()
{
    if (m_LightPassRegistered)
        return;
    EngineCallbacks::Get().extraLightProviders.Register(&ParticleLightRenderPass);
    m_LightPassRegistered = true;
}

void ParticleSystemManager::AddToActiveList(ParticleSystem& system)
{
    if (system.GetActiveIndex() >= 0)
        return;
    system.SetActiveIndex(static_cast<int32_t>(m_ActiveSystems.size()));
    m_ActiveSystems.push_back(&system);
}

void ParticleSystemManager::RemoveFromActiveList(ParticleSystem& system)
{
    const int32_t index = system.GetActiveIndex();
    if (index < 0)
        return;
    ParticleSystem* last = m_ActiveSystems.back();
    m_ActiveSystems[index] = last;
    last->SetActiveIndex(index);
    m_ActiveSystems.resize(m_ActiveSystems.size() - 1);
    system.SetActiveIndex(-1);
}

void ParticleSystemManager::SimulateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.RunSimulation(kParticleSimulateVariableSteps, system.GetCollisionParticleCount(), system.GetFrameDeltaTime(),
                         GetParticleSystemManager().m_Steps);
}

void ParticleSystemManager::Update(float deltaTime, const ParticleStepSettings& steps)
{
    if (deltaTime == 0)
        return;
    m_Steps = steps;
    for (size_t i = 0; i < m_ActiveSystems.size();)
    {
        ParticleSystem& system = *m_ActiveSystems[i];
        if (!IsOnActiveGameObject(system))
        {
            // The system moved into this slot is examined next.
            RemoveFromActiveList(system);
            continue;
        }
        system.PrepareUpdate();
        ++i;
    }
    m_JobsInFlight = true;
    ShareCollisionBudget();

    m_CollisionJobs.clear();
    m_MainJobs.clear();
    for (ParticleSystem* system : m_ActiveSystems)
    {
        system->SetFrameDeltaTime(deltaTime);
        JobBatchItem job{&ParticleSystemManager::SimulateJob, system};
        (system->RunsInMainJobGroup() ? m_MainJobs : m_CollisionJobs).push_back(job);
    }
    SortByParticleCount(m_CollisionJobs);
    SortByParticleCount(m_MainJobs);
    ScheduleJobBatch(m_CollisionGroup, m_CollisionJobs.data(), static_cast<int>(m_CollisionJobs.size()),
                     kJobFlagImmediate);
    ScheduleJobBatch(m_MainGroup, m_MainJobs.data(), static_cast<int>(m_MainJobs.size()), kJobFlagDeferred);
    WaitForJobGroup(m_CollisionGroup);
}

void ParticleSystemManager::ShareCollisionBudget()
{
    m_BudgetSystems.clear();
    for (ParticleSystem* system : m_ActiveSystems)
        if (system->ScheduleWorldCollision())
            m_BudgetSystems.push_back(system);
    if (m_BudgetSystems.empty())
        return;
    const QualitySettings* quality = GetQualitySettings();
    int32_t remaining = quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0;
    const int32_t share = std::max(remaining / static_cast<int32_t>(m_BudgetSystems.size()), 0);
    for (ParticleSystem* system : m_BudgetSystems)
    {
        const int32_t given = std::min(share, static_cast<int32_t>(system->GetParticles().GetParticleCount()));
        system->SetCollisionParticleCount(given);
        remaining = std::max(remaining - given, 0);
    }
    for (ParticleSystem* system : m_BudgetSystems)
    {
        const int32_t more = std::min(static_cast<int32_t>(system->GetParticles().GetParticleCount()) -
                                          system->GetCollisionParticleCount(),
                                      remaining);
        system->SetCollisionParticleCount(system->GetCollisionParticleCount() + more);
        remaining -= more;
    }
}

void ParticleSystemManager::SyncJobs(bool waitForGeometry)
{
    if (waitForGeometry && m_GeometryFence != 0)
    {
        if (GfxDevice* device = GfxDeviceInstance())
            device->WaitOnCPUFence(m_GeometryFence);
        m_GeometryFence = 0;
    }
    if (!m_JobsInFlight)
        return;
    WaitForJobGroup(m_MainGroup);
    m_JobsInFlight = false;
    for (ParticleSystem* system : m_ActiveSystems)
        system->CompleteUpdate();
}

void ParticleSystemManager::EndUpdate()
{
    SyncJobs(true);
    for (size_t i = 0; i < m_ActiveSystems.size();)
    {
        ParticleSystem& system = *m_ActiveSystems[i];
        if (system.GetParticles().GetParticleCount() == 0 && system.GetState().stopEmitting)
        {
            system.GetState().playState = kParticleSystemStopped;
            RemoveFromActiveList(system);
            continue;
        }
        ++i;
    }
}

ParticleSystemManager& GetParticleSystemManager()
{
    return *s_Manager;
}

void CreateParticleSystemManager()
{
    s_Manager = std::make_unique<ParticleSystemManager>();
}

void DestroyParticleSystemManager()
{
    s_Manager.reset();
}
