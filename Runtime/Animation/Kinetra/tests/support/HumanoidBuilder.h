#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/HumanConstant.h"

// A generated humanoid in a T-pose: a root node, then the 24 human bones with parents first, one
// three-phalanx index finger on each hand, CRC-32 path ids, joint axes (swing after twist on the body,
// Euler angles on the eyes and jaw), masses, twist shares and stretch allowances. Left is -x, up +y and
// forward +z, so the reference body orientation is the identity.
namespace kinetratests
{
struct HumanoidOptions
{
    bool chest = true;
    bool neck = true;
    bool shoulders = true;
};

struct Humanoid
{
    kinetra::human::HumanConstant* human = nullptr;
    std::vector<std::string> paths;
    // The default pose's global positions, worked out by hand from the offsets.
    std::vector<kinetra::math::float4> globalPositions;
    std::shared_ptr<void> block;

    int32_t Node(int32_t bone) const { return human->boneNodeIndex[bone]; }
    const kinetra::skeleton::Skeleton& Skeleton() const { return *human->skeleton; }
};

Humanoid BuildHumanoid(const HumanoidOptions& options = {});
} // namespace kinetratests
