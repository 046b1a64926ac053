#include "Runtime/ParticleSystem/Modules/SubModule.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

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

int SubModule::GetSubEmitterCount() const
{
    int count = 0;
    for (const SubEmitterData& entry : subEmitters)
        count += entry.emitter.IsNull() ? 0 : 1;
    return count;
}

int SubModule::GetActiveSubEmitters(dynamic_array<ParticleSystem*>& systems, dynamic_array<int32_t>& properties,
                                    int& births, int& collisions, int& deaths) const
{
    systems.clear();
    properties.clear();
    int* counts[3] = {&births, &collisions, &deaths};
    for (int type = kSubEmitterBirth; type <= kSubEmitterDeath; ++type)
    {
        *counts[type] = 0;
        for (const SubEmitterData& entry : subEmitters)
        {
            if (entry.type != type)
                continue;
            ParticleSystem* child = entry.emitter.Dereference();
            GameObject* gameObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
                continue;
            systems.push_back(child);
            properties.push_back(entry.properties);
            ++*counts[type];
        }
    }
    return int(systems.size());
}
