#include "Runtime/ParticleSystem/Modules/SubModule.h"

#include <algorithm>
#include <cmath>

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

int SubModule::CountSubEmitters() const
{
    if (subEmitters.size() == 1)
        return subEmitters[0].emitter.Dereference() != nullptr ? 1 : 0;
    return int(subEmitters.size());
}

int SubModule::CollectSubEmitters(dynamic_array<ParticleSystem*>& systems, dynamic_array<int32_t>* properties,
                                  int& births, int& collisions, int& deaths) const
{
    systems.clear();
    if (properties != nullptr)
        properties->clear();
    births = collisions = deaths = 0;
    if (!enabled)
        return 0;
    struct Candidate
    {
        SubEmitterType type;
        int32_t id;
        int32_t properties;
        ParticleSystem* system;
    };
    dynamic_array<Candidate> candidates(kMemTempAlloc);
    candidates.reserve(subEmitters.size());
    for (const SubEmitterData& entry : subEmitters)
    {
        ParticleSystem* child = entry.emitter.Dereference();
        GameObject* gameObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        candidates.push_back({entry.type, entry.emitter.GetInstanceID(), entry.properties, child});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.type != b.type ? a.type < b.type : a.id < b.id; });
    int* counts[3] = {&births, &collisions, &deaths};
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const Candidate& c = candidates[i];
        if (i > 0 && candidates[i - 1].type == c.type && candidates[i - 1].id == c.id)
            continue;
        if (c.type < kSubEmitterBirth || c.type > kSubEmitterDeath)
            continue;
        systems.push_back(c.system);
        if (properties != nullptr)
            properties->push_back(c.properties);
        ++*counts[c.type];
    }
    return int(systems.size());
}

void SubModule::Update(ParticleSystem& parent, ParticleBuffer& particles, size_t first, size_t end,
                       const float steps[4]) const
{
    const SubEmitterFrame& frame = parent.GetSubEmitterFrame();
    const uint32_t seed = parent.GetSettings().randomSeed;
    for (int child = 0; child < frame.birthCount; ++child)
    {
        const SubEmitterEntry& entry = frame.entries[child];
        const bool keepsAccumulator = child < particles.subEmitterStreamCount;
        const float rate = entry.emission->rateOverTime.scalar + entry.emission->rateOverDistance.scalar;
        for (size_t group = first; group < end; group += 4)
        {
            const size_t lanes = std::min<size_t>(4, end - group);
            for (size_t lane = 0; lane < lanes; ++lane)
            {
                const size_t i = group + lane;
                const float t = particles.agePercent[i] * 0.01f / particles.invStartLifetime[i] - entry.startDelay;
                if (!(t >= 0 && t < entry.cycleLength))
                    continue;
                EmissionState state;
                state.random.SetSeed(seed);
                state.accumulator =
                    keepsAccumulator ? particles.subEmitterStreams[child][i] : t * rate - std::floor(t * rate);
                parent.EnqueueBirthEmission(child, i, t, steps[lane], state);
                if (keepsAccumulator)
                    particles.subEmitterStreams[child][i] = state.accumulator;
            }
        }
    }
}
