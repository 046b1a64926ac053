#include "Runtime/ParticleSystem/Modules/TriggerModule.h"

#include <algorithm>

void TriggerModule::ResetToDefaults()
{
    enabled = false;
    inside = kTriggerActionKill;
    outside = kTriggerActionIgnore;
    enter = kTriggerActionIgnore;
    exit = kTriggerActionIgnore;
    radiusScale = 1;
}

void TriggerModule::CheckConsistency()
{
    radiusScale = std::max(radiusScale, 0.01f);
}
