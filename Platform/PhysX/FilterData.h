#pragma once
#include <cstdint>

namespace physx
{
// Four words that the caller gives a shape and gets back in the filter shader and the query filters.
struct FilterData
{
    uint32_t word0 = 0, word1 = 0, word2 = 0, word3 = 0;

    bool operator==(const FilterData& o) const
    {
        return word0 == o.word0 && word1 == o.word1 && word2 == o.word2 && word3 == o.word3;
    }
};

// What the step does with a pair and what it reports about it.
enum PairFlag : uint32_t
{
    kSolveContact = 0x1,
    kNotifyTouchFound = 0x4,
    kNotifyTouchPersists = 0x8,
    kNotifyTouchLost = 0x10,
    kNotifyContactPoints = 0x200,
    kDetectDiscreteContact = 0x400,
    kDetectContinuousContact = 0x800,
};
using PairFlags = uint32_t;

// The filter shader's verdict on a new pair.
enum class FilterFlag : uint32_t
{
    kKeep = 0,
    // The pair exists but generates neither contacts nor reports.
    kSuppress = 2,
};

// What the filter shader learns about a shape's owner besides its filter data.
enum FilterObjectAttribute : uint32_t
{
    kRigidStatic = 0x0,
    kRigidDynamic = 0x1,
    kKinematic = 0x10,
    kTrigger = 0x20,
};
using FilterObjectAttributes = uint32_t;

// Called once for each new pair of shapes whose bounds meet, possibly on a worker thread.
using SimulationFilterShader = FilterFlag (*)(FilterObjectAttributes attributesA, FilterData dataA,
                                              FilterObjectAttributes attributesB, FilterData dataB,
                                              PairFlags& pairFlags);
} // namespace physx
