#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

// The systems that need updating and the frame's two job groups: systems with collision or trigger
// queries in one the update pass waits for, the others in one that runs on until the end of update or
// the first synchronization. Main thread only; jobs touch only their own system.
class ParticleSystemManager
{
public:
    ParticleSystemManager();
    ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    // Each system's active index is its index here.
    const dynamic_array<ParticleSystem*>& GetActiveSystems() const { return m_ActiveSystems; }
    void AddToActiveList(ParticleSystem& system);
    // The last system moves into the freed slot.
    void RemoveFromActiveList(ParticleSystem& system);

    // Prepares every active system and schedules one simulation job per system. A delta of 0 does
    // nothing at all.
    void Update(float deltaTime, const ParticleStepSettings& steps);
    // Synchronizes, then drops the systems that stopped emitting and hold no particles.
    void EndUpdate();
    // Waits for the running simulation jobs; a writer of particle data, settings or module values
    // outside the update calls it first. waitForGeometry also waits for the device's fence after the
    // last geometry jobs.
    void SyncJobs(bool waitForGeometry);
    // The device's fence after the frame's geometry jobs; 0 for none.
    void SetGeometryFence(uint32_t fence) { m_GeometryFence = fence; }
    uint32_t GetGeometryFence() const { return m_GeometryFence; }
    bool AreJobsInFlight() const { return m_JobsInFlight; }

    // Makes light culling ask the systems with lights for theirs; once, whichever system asks first. The
    // manager's destruction takes it out again.
    void RegisterLightPass();
    bool IsLightPassRegistered() const { return m_LightPassRegistered; }

    // The next automatic random seed.
    uint32_t NextRandomSeed() { return m_Random.Get(); }

private:
    static void SimulateJob(void* system);
    // Gives each system its world-collision particle count for the frame: quality 0 all its particles,
    // the others an even share of the quality level's raycast budget, then what the others left.
    void ShareCollisionBudget();

    dynamic_array<ParticleSystem*> m_ActiveSystems{kMemParticles};
    // Kept from frame to frame so a steady frame allocates nothing.
    dynamic_array<JobBatchItem> m_CollisionJobs{kMemParticles};
    dynamic_array<JobBatchItem> m_MainJobs{kMemParticles};
    dynamic_array<ParticleSystem*> m_BudgetSystems{kMemParticles};
    JobGroupHandle m_CollisionGroup;
    JobGroupHandle m_MainGroup;
    bool m_JobsInFlight = false;
    bool m_LightPassRegistered = false;
    uint32_t m_GeometryFence = 0;
    ParticleStepSettings m_Steps;
    Rand m_Random;
};

// Exists from the particle system class's static initializer to its static clean-up.
ParticleSystemManager& GetParticleSystemManager();
void CreateParticleSystemManager();
void DestroyParticleSystemManager();
