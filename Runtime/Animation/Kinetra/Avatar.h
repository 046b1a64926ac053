#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/HumanConstant.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/Animation/Kinetra/MotionOutput.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

struct BlobSizeCounter;

namespace kinetra
{
// The bones an animator drives: the avatar skeleton and its reference poses, an optional human
// description mapped onto it, and the chain from the avatar root to the root-motion bone.
struct alignas(16) AvatarConstant
{
    OffsetPtr<skeleton::Skeleton> m_AvatarSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_AvatarSkeletonPose; // what an unbound bone falls back to
    OffsetPtr<skeleton::SkeletonPose> m_AvatarDefaultPose;
    uint32_t m_SkeletonNameHashCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameHashes;
    OffsetPtr<human::HumanConstant> m_HumanRig;
    uint32_t m_HumanToAvatarCount = 0;
    OffsetPtr<int32_t> m_HumanToAvatarIndices;
    uint32_t m_AvatarToHumanCount = 0;
    OffsetPtr<int32_t> m_AvatarToHumanIndices;
    int32_t m_RootBoneIndex = -1;
    math::xform m_RootBoneX;
    OffsetPtr<skeleton::Skeleton> m_RootChainSkeleton; // ends at the root-motion bone
    OffsetPtr<skeleton::SkeletonPose> m_RootChainSkeletonPose;
    uint32_t m_RootChainToAvatarCount = 0;
    OffsetPtr<int32_t> m_RootChainToAvatarIndices;
};

// Written by the animator every frame.
struct AvatarFrameInput
{
    float m_DeltaTime = 0;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1;
    float m_PivotFactor = 1;
    bool m_StabilizeFeet = false;
    bool m_LinearVelocityBlending = false;
    bool m_DisableHumanPose = false;
    bool m_GoalsOnFeet = false; // set by the controller evaluation
};

// Kept from frame to frame, and recorded.
struct alignas(16) AvatarPersistentState
{
    math::xform m_AvatarX;
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    math::float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct alignas(16) AvatarScratch
{
    // Poses of the human skeleton; null for a generic avatar.
    skeleton::SkeletonPose* m_LocalPose = nullptr;
    skeleton::SkeletonPose* m_GlobalPose = nullptr;
    skeleton::SkeletonPose* m_WorkPose = nullptr;
    math::xform m_PredictedAvatarX;
    bool m_UpdateGoalHints = false;
    bool m_RunIK = false;
    bool m_WritePending = false;
};

struct AvatarEvalOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValueMask = nullptr;
    skeleton::SkeletonPose* m_SkeletonPose = nullptr;
    skeleton::SkeletonMatrixPose* m_MatrixPose = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    human::HumanPose* m_BaseHumanPose = nullptr;
    human::HumanPose* m_HumanPose = nullptr;
};

static_assert(sizeof(AvatarPersistentState) == 176 && sizeof(AvatarFrameInput) == 20);

// A human description counts only with a skeleton of at least one node.
bool IsHumanAvatar(const AvatarConstant& avatar);

// Null arguments stay null links; the index arrays are built by matching node ids, the first match
// winning. A human description with nodes that the kernels could not trust is refused: null.
AvatarConstant* BuildAvatarConstant(skeleton::Skeleton* skeleton, skeleton::SkeletonPose* skeletonPose,
                                    skeleton::SkeletonPose* defaultPose, human::HumanConstant* human,
                                    skeleton::Skeleton* rootChain, int32_t rootBoneIndex, const math::xform& rootBoneX,
                                    memory::Allocator& allocator);
// Only for records BuildAvatarConstant made: frees its index arrays, then the record.
void ReleaseAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator);

AvatarFrameInput* BuildAvatarFrameInput(memory::Allocator& allocator);
AvatarPersistentState* BuildAvatarPersistentState(memory::Allocator& allocator);
AvatarScratch* BuildAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator);
void ReleaseAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator);
// With drivesHierarchy set, the avatar pose is made only for a human avatar and no matrix pose at all.
AvatarEvalOutput* BuildAvatarEvalOutput(const AvatarConstant& avatar, bool drivesHierarchy,
                                        memory::Allocator& allocator);
void BuildAvatarOutputValues(AvatarEvalOutput& output, bool withMotion, const ValueArrayConstant& constant,
                             memory::Allocator& allocator);
void ReleaseAvatarOutputValues(AvatarEvalOutput& output, memory::Allocator& allocator);
void ReleaseAvatarEvalOutput(AvatarEvalOutput* output, memory::Allocator& allocator);

// Stored avatars from before the skeleton fields were renamed; told to the serialization layer at the
// module's start-up.
void RegisterAvatarConstantFormerNames();

class KinetraBlobWriter;
void WriteBlob(const AvatarPersistentState& state, KinetraBlobWriter& writer);
void InlineSize(const AvatarPersistentState& record, BlobSizeCounter& counter);
} // namespace kinetra
