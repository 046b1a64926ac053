#include "Runtime/ParticleSystem/ParticleSystemState.h"

#include <algorithm>

#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"

void ParticleSystemState::AdvanceTime(const ParticleSystemMainSettings& settings, float delta)
{
    time += delta;
    if (settings.looping)
    {
        if (time > settings.lengthInSec)
        {
            time -= settings.lengthInSec;
            ++loopCount;
        }
    }
    else
        time = std::min(time, settings.lengthInSec);
}
