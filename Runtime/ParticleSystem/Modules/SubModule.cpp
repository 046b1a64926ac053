#include "Runtime/ParticleSystem/Modules/SubModule.h"

void SubModule::ResetToDefaults()
{
    enabled = false;
    subEmitters.clear();
    subEmitters.push_back(SubEmitterData());
}

void SubModule::UpgradeFromPairs(const PPtr<ParticleSystem> (&pairs)[6])
{
    subEmitters.clear();
    for (int i = 0; i < 6; ++i)
    {
        if (pairs[i].IsNull())
            continue;
        SubEmitterData entry;
        entry.emitter = pairs[i];
        entry.type = static_cast<SubEmitterType>(i / 2);
        subEmitters.push_back(entry);
    }
    if (subEmitters.empty())
        subEmitters.push_back(SubEmitterData());
}
