#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Time/TimeManager.h"

ParticleStepSettings CurrentParticleStepSettings()
{
    ParticleStepSettings steps;
    if (const TimeManager* time = GetTimeManager())
    {
        steps.maximumParticleTimestep = time->GetMaximumParticleDeltaTime();
        steps.fixedTimestep = time->GetFixedDeltaTime();
    }
    return steps;
}

void ParticleSystemUpdateStep()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr || !GetPlayModeFlag())
        return;
    GetParticleSystemManager().Update(time->GetDeltaTime(), CurrentParticleStepSettings());
}

void ParticleSystemEndUpdateStep()
{
    GetParticleSystemManager().EndUpdate();
}
