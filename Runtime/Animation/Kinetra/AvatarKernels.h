#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Avatar.h"

// The per-frame avatar steps of an animator's evaluation. The human steps do nothing for a generic
// avatar; none of them allocates.
namespace kinetra
{
// Where each avatar node's translation, rotation and scale live in a value array; -1 for unbound.
struct AvatarBindingIndex
{
    int32_t m_Position = -1;
    int32_t m_Rotation = -1;
    int32_t m_Scale = -1;
};

math::xform MakeRootMotionDeltaX(const MotionOutput& motion);

// Moves the avatar by the frame's root motion, turned in avatar space.
void ApplyRootMotionToAvatarX(const AvatarConstant& avatar, const AvatarFrameInput& input,
                              const AvatarEvalOutput& output, AvatarPersistentState& state, AvatarScratch& scratch);
// Keeps the slower foot planted: corrects the velocity by how far the feet pivot slid, moves the pivot
// toward the slower foot and predicts where the avatar goes.
void ComputeAvatarXAndFeetPivot(const AvatarConstant& avatar, const AvatarFrameInput& input,
                                AvatarPersistentState& state, AvatarScratch& scratch, AvatarEvalOutput& output);
// Works out the goals of the evaluated pose and, with feet goals asked for, limits how fast each foot
// may slide from where it was last frame.
void PrepareFootGoals(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarEvalOutput& output,
                      AvatarPersistentState& state, AvatarScratch& scratch, bool goalsFromOutput);
void RunHumanIKPass(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarEvalOutput& output,
                    AvatarPersistentState& state, AvatarScratch& scratch, bool updateHints);
void WriteHumanPoseToAvatarPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarEvalOutput& output,
                                AvatarPersistentState& state, AvatarScratch& scratch);

// Node n and its ancestors up to (not including) stop, root first: local xforms from the values, the
// default pose where a component is unbound.
void ChainPoseFromValues(const skeleton::Skeleton& chain, const skeleton::SkeletonPose& defaultPose,
                         const ValueArray& values, const AvatarBindingIndex* bindings, const int32_t* chainToAvatar,
                         skeleton::SkeletonPose& local, int32_t node, int32_t stop);
void ChainPoseToValues(const skeleton::Skeleton& chain, const skeleton::SkeletonPose& local, ValueArray& values,
                       const AvatarBindingIndex* bindings, const int32_t* chainToAvatar, int32_t node, int32_t stop);
void AvatarPoseToValues(const skeleton::Skeleton& skeleton, const skeleton::SkeletonPose& pose,
                        const AvatarBindingIndex* bindings, ValueArray& values);
// Re-expresses the root-motion bone's bound values as if the chain root were at rootX, keeping the
// bone's placement.
void RerootRootChain(const AvatarConstant& avatar, const AvatarBindingIndex* bindings, const math::xform& rootX,
                     ValueArray& values, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);
} // namespace kinetra
