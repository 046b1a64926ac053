#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/JointAxes.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"

namespace kinetra
{
namespace memory
{
class Allocator;
}
namespace skeleton
{
struct SkeletonNode
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;
};

// A joint hierarchy whose parents come before their children; node 0 is the root. Node ids are the
// hashes of the nodes' paths, one per node.
struct Skeleton
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonNode> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<JointAxes> m_AxesArray;
};

// A 3x4 affine matrix: c0..c2 the scaled rotation columns (w 0), c3 the translation.
struct AffineMatrix
{
    math::float4 c0{1, 0, 0, 0};
    math::float4 c1{0, 1, 0, 0};
    math::float4 c2{0, 0, 1, 0};
    math::float4 c3{0, 0, 0, 0};
};

// One xform per node, relative to the parent (a local pose) or to the skeleton (a global pose).
struct SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<math::xform> m_X;
};

struct SkeletonMatrixPose
{
    uint32_t m_Count = 0;
    OffsetPtr<AffineMatrix> m_X;
};

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
SkeletonMatrixPose* CreateSkeletonMatrixPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonMatrixPose(SkeletonMatrixPose* pose, memory::Allocator& allocator);

// The pose operations below touch only the shorter of the two counts.
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
void SkeletonPoseToMatrices(const SkeletonPose& pose, SkeletonMatrixPose& matrices);
// destination[index[i]] = source[i] for i < count.
void ScatterSkeletonPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index);

// The whole-skeleton passes copy node 0 without looking at the count.
void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void LocalToGlobalMatrices(const Skeleton& skeleton, const SkeletonMatrixPose& local, SkeletonMatrixPose& global);

// Chains run from the stop node down to the node (or up from the node to the stop node); a stop node
// off the node's path to the root runs them to the root.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop);
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop);
void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                                int32_t stop);
void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                                int32_t stop);
// The node's global rotation from the local pose, each ancestor's negative scales mirroring it first.
math::float4 NodeGlobalRotation(const Skeleton& skeleton, const SkeletonPose& local, int32_t node);

int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id);
// map[i] = the node of b with a's id i, or -1.
void BuildSkeletonIndexMap(int32_t* map, const Skeleton& a, const Skeleton& b);
// reverse[j] = the last node of a that maps to j, or -1.
void BuildReverseIndexMap(int32_t* reverse, const int32_t* map, const Skeleton& a, const Skeleton& b);
} // namespace skeleton
} // namespace kinetra
