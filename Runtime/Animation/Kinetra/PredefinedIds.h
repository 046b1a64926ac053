#pragma once
#include <cstdint>

namespace kinetra
{
inline constexpr uint32_t kPredefinedIdCount = 103;
// Index of "GravityWeight", which the animator looks up among an animation's floats.
inline constexpr uint32_t kGravityWeightIdIndex = 43;

struct PredefinedId
{
    uint32_t id;
    const char* name;
};

// The CRC-32 ids of the names the animation system itself knows, by fixed index; built once on first
// use from whichever thread comes first, never changed afterwards.
const PredefinedId* GetPredefinedIdTable();
// index is 0 to kPredefinedIdCount - 1.
uint32_t GetPredefinedId(uint32_t index);
} // namespace kinetra
