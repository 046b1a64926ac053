#pragma once
#include <cstdint>
#include <vector>

class Transform;
namespace kinetra
{
struct AvatarConstant;
namespace skeleton
{
struct SkeletonPose;
}
} // namespace kinetra

// The transforms of an animator's hierarchy that the avatar skeleton's human nodes drive: one per
// avatar node, null where none is bound. A generic avatar binds none (its transforms take the generic
// bindings). A destroyed transform only clears its own entry.
struct AvatarTransformBindings
{
    std::vector<Transform*> m_Transforms;
    int32_t m_TransformChangeMask = 0;
};

// Binds, below the root, the transform whose path is the node's id for the human skeleton's root and
// its ancestors and for every other node a human bone names.
AvatarTransformBindings* BuildAvatarTransformBindings(Transform& root, const kinetra::AvatarConstant& avatar);
void ReleaseAvatarTransformBindings(AvatarTransformBindings* bindings);
// From the first node on, each bound transform takes the pose's local position and rotation, without
// change messages.
void WriteSkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const kinetra::skeleton::SkeletonPose& pose,
                                   uint32_t firstNode);
