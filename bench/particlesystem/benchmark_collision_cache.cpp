// Look-ups of world contacts by segment key: the particle collision cache against std::unordered_map
// holding the same contacts under the same keys, both asked the same 100,000 keys of which about half
// are present.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/ParticleSystem/Modules/ParticleCollisionCache.h"

namespace collisioncachebench
{
constexpr size_t kContacts = 10000;
constexpr size_t kLookups = 100000;
constexpr float kVoxelSize = 0.5f;

struct Keys
{
    std::vector<uint64_t> stored, asked;
};

// Segment starts spread over a 40 m room, falling or drifting; every other asked key is a stored one.
const Keys& GetKeys()
{
    static const Keys keys = []
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> place(-20.0f, 20.0f);
        std::uniform_real_distribution<float> drift(-1.0f, 1.0f);
        const auto segmentKey = [&]
        {
            return ParticleCollisionCache::Key(Vector3f(place(random), place(random), place(random)),
                                               Vector3f(drift(random), -1.0f, drift(random)), kVoxelSize);
        };
        Keys result;
        for (size_t i = 0; i < kContacts; ++i)
            result.stored.push_back(segmentKey());
        for (size_t i = 0; i < kLookups; ++i)
            result.asked.push_back(i % 2 == 0 ? result.stored[(i * 7919) % kContacts] : segmentKey());
        return result;
    }();
    return keys;
}

CachedParticleContact ContactFor(uint64_t key)
{
    return {Vector3f(0, 1, 0), Vector3f(float(key & 0xFF), 0, 0), int32_t(key & 0xFFFF), 1};
}

void BM_ParticleCollisionCacheLookup(benchmark::State& state)
{
    ParticleCollisionCache cache;
    for (uint64_t key : GetKeys().stored)
        cache.Insert(key, ContactFor(key), 0);
    for (auto _ : state)
    {
        int32_t found = 0;
        CachedParticleContact contact;
        for (uint64_t key : GetKeys().asked)
            if (cache.Lookup(key, 0, contact))
                found += contact.colliderInstanceID;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ParticleCollisionCacheLookup);

void BM_StdUnorderedMapContactLookup(benchmark::State& state)
{
    std::unordered_map<uint64_t, CachedParticleContact> map;
    for (uint64_t key : GetKeys().stored)
        map[key] = ContactFor(key);
    for (auto _ : state)
    {
        int32_t found = 0;
        for (uint64_t key : GetKeys().asked)
            if (auto it = map.find(key); it != map.end())
                found += it->second.colliderInstanceID;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_StdUnorderedMapContactLookup);
} // namespace collisioncachebench
