#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/SkinningAnimation.h"

class Animator;

// An optimized animator's skeleton as skinned meshes take it: bones by their path hashes, and each
// frame's skinning matrices from the evaluated pose.

// The avatar-skeleton node of each hash, in order. False, without a message, for an animator that
// drives a transform hierarchy or has no avatar skeleton; false with the error naming the avatar at the
// first hash that is not in the skeleton (the indices before it are written).
bool MapBonesToAvatarSkeleton(Animator& animator, const uint32_t* hashes, int32_t count, int32_t* indices);

// The skin-pose job: each bone's pose matrix brought into the root node's space (its rotation undone,
// its scale kept out), times its bind pose when the job carries them; in root space already, the pose
// matrices as they stand. Without a pose every matrix is the identity, so the mesh shows its bind
// position. A bone whose index is not a node of the pose (a stale binding) gets the identity too.
bool EvaluateSkinPose(SkinPoseJob& job);
