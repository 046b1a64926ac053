#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Animation/Kinetra/Skeleton.h"

// Lays out a skeleton as one Kinetra blob, its arrays after the header in the same block.
namespace kinetratests
{
struct SkeletonDescription
{
    std::vector<int32_t> parents;
    std::vector<uint32_t> ids;    // one per node; empty gives node i the id 1000 + i
    std::vector<int32_t> axesIds; // one per node; empty gives every node none
    std::vector<kinetra::skeleton::JointAxes> axes;
};

struct FreeBlock
{
    void operator()(void* block) const;
};
using SkeletonBlob = std::unique_ptr<kinetra::skeleton::Skeleton, FreeBlock>;

SkeletonBlob BuildSkeleton(const SkeletonDescription& description);
SkeletonBlob BuildSkeleton(const std::vector<int32_t>& parents, const std::vector<uint32_t>& ids = {});
} // namespace kinetratests
