#pragma once
#include <cstdint>
#include <vector>

class Transform;
namespace kinetra
{
struct AvatarConstant;
namespace skeleton
{
struct Skeleton;
struct SkeletonPose;
} // namespace skeleton
} // namespace kinetra

// The transforms of an animator's hierarchy that the avatar skeleton's human nodes drive: one per
// avatar node, null where none is bound. A generic avatar binds none (its transforms take the generic
// bindings). A destroyed transform only clears its own entry.
struct AvatarTransformBindings
{
    // An optimized animator's child that stays a transform: it follows its skeleton node.
    struct Exposed
    {
        Transform* m_Transform = nullptr;
        int32_t m_Node = -1;
        int32_t m_SkinRootNode = -1;
    };

    std::vector<Transform*> m_Transforms;
    int32_t m_TransformChangeMask = 0;
    std::vector<Exposed> m_Exposed;
};

// Binds, below the root, the transform whose path is the node's id for the human skeleton's root and
// its ancestors and for every other node a human bone names.
AvatarTransformBindings* BuildAvatarTransformBindings(Transform& root, const kinetra::AvatarConstant& avatar);
// An optimized animator's: the root's children whose name is a node's name in the avatar, in child
// order, each following that node; no node is bound.
AvatarTransformBindings* BuildAvatarTransformBindingsOptimized(Transform& root, const kinetra::AvatarConstant& avatar);
void ReleaseAvatarTransformBindings(AvatarTransformBindings* bindings);
// Each exposed transform takes its node's placement relative to node 0 (the animator's own), its scale
// only where the flag asks for it, without change messages.
void WriteExposedTransforms(const AvatarTransformBindings& bindings, const kinetra::skeleton::Skeleton& skeleton,
                            const kinetra::skeleton::SkeletonPose& pose, const std::vector<uint8_t>& scaleFlags);
// From the first node on, each bound transform takes the pose's local position and rotation, without
// change messages.
void WriteSkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const kinetra::skeleton::SkeletonPose& pose,
                                   uint32_t firstNode);
