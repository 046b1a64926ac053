#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Time/TimeManager.h"

void ParticleSystemUpdateStep()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr || !GetPlayModeFlag())
        return;
    ParticleStepSettings steps;
    steps.maximumParticleTimestep = time->GetMaximumParticleDeltaTime();
    steps.fixedTimestep = time->GetFixedDeltaTime();
    GetParticleSystemManager().Update(time->GetDeltaTime(), steps);
}

void ParticleSystemEndUpdateStep()
{
    GetParticleSystemManager().EndUpdate();
}
