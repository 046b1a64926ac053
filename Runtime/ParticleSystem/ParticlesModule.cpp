#include "Runtime/ParticleSystem/ParticlesModule.h"

#include "Runtime/ParticleSystem/ParticleSystemManager.h"

void ParticlesModule::FinishParticleUpdates()
{
    GetParticleSystemManager().SyncJobs(true);
}
