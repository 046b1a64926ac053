#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HandSkeleton.h"
#include "Runtime/Animation/Kinetra/HumanNames.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace human
{
// An avatar's baked human description: which skeleton node each human bone is, the masses of the body
// segments and the reference body orientation, read by the human pose kernels.
struct HumanConstant
{
    math::xform referenceRootX;
    OffsetPtr<skeleton::Skeleton> skeleton;
    OffsetPtr<skeleton::SkeletonPose> defaultPose;
    OffsetPtr<HandConstant> leftHand;
    OffsetPtr<HandConstant> rightHand;
    int32_t boneNodeIndex[kHumanBoneCount];
    float segmentMass[kHumanBoneCount];
    float bodyScale = 1;
    // Half the sideways distance between the feet, in body scale units.
    float feetSpacing = 0;
    float upperArmTwistShare = 0.5f;
    float forearmTwistShare = 0.5f;
    float upperLegTwistShare = 0.5f;
    float lowerLegTwistShare = 0.5f;
    float armStretchAllowance = 0.05f;
    float legStretchAllowance = 0.05f;
    uint8_t leftHandRigged = 0;
    uint8_t rightHandRigged = 0;
    uint8_t translationDoFEnabled = 0;
};

// Whether the kernels can trust the description: at least one node, every parent before its child,
// every bone's node within the skeleton, the bones the kernels need present and a default pose for
// every node. An avatar binds a human description only when this holds.
bool IsHumanConstantUsable(const HumanConstant& human);
} // namespace human
} // namespace kinetra
