#include "Runtime/Animation/Kinetra/Avatar.h"

#include <new>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Serialize/BlobSizeCounter.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace kinetra
{
namespace
{
template <class T> T* Make(memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block == nullptr ? nullptr : new (block) T();
}

int32_t* MakeIndices(uint32_t count, memory::Allocator& allocator)
{
    return count == 0 ? nullptr : static_cast<int32_t*>(allocator.Allocate(count * sizeof(int32_t), 4));
}

bool HasNodes(const skeleton::Skeleton* skeleton)
{
    return skeleton != nullptr && skeleton->m_Count != 0;
}
} // namespace

bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const human::HumanConstant* human = avatar.m_HumanRig.Get();
    return human != nullptr && HasNodes(human->skeleton.Get());
}

AvatarConstant* BuildAvatarConstant(skeleton::Skeleton* skeleton, skeleton::SkeletonPose* skeletonPose,
                                    skeleton::SkeletonPose* defaultPose, human::HumanConstant* human,
                                    skeleton::Skeleton* rootChain, int32_t rootBoneIndex, const math::xform& rootBoneX,
                                    memory::Allocator& allocator)
{
    // The human kernels index bones, parents and hand nodes without checks of their own.
    if (human != nullptr && HasNodes(human->skeleton.Get()) && !human::IsHumanConstantUsable(*human))
        return nullptr;
    AvatarConstant* avatar = Make<AvatarConstant>(allocator);
    if (avatar == nullptr)
        return nullptr;
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_AvatarSkeletonPose.Set(skeletonPose);
    avatar->m_AvatarDefaultPose.Set(defaultPose);
    avatar->m_HumanRig.Set(human);
    avatar->m_RootBoneIndex = rootBoneIndex;
    avatar->m_RootBoneX = rootBoneX;
    avatar->m_RootChainSkeleton.Set(rootChain);

    static const skeleton::Skeleton kEmpty;
    const skeleton::Skeleton& avatarSkeleton = skeleton != nullptr ? *skeleton : kEmpty;
    if (human != nullptr && human->skeleton.Get() != nullptr)
    {
        const skeleton::Skeleton& humanSkeleton = *human->skeleton;
        int32_t* humanToAvatar = MakeIndices(humanSkeleton.m_Count, allocator);
        int32_t* avatarToHuman = MakeIndices(avatarSkeleton.m_Count, allocator);
        if (humanToAvatar != nullptr)
            skeleton::BuildSkeletonIndexMap(humanToAvatar, humanSkeleton, avatarSkeleton);
        if (avatarToHuman != nullptr)
        {
            for (uint32_t i = 0; i < avatarSkeleton.m_Count; ++i)
                avatarToHuman[i] = -1;
            for (uint32_t i = 0; humanToAvatar != nullptr && i < humanSkeleton.m_Count; ++i)
                if (humanToAvatar[i] >= 0)
                    avatarToHuman[humanToAvatar[i]] = static_cast<int32_t>(i);
        }
        avatar->m_HumanToAvatarCount = humanToAvatar == nullptr ? 0 : humanSkeleton.m_Count;
        avatar->m_HumanToAvatarIndices.Set(humanToAvatar);
        avatar->m_AvatarToHumanCount = avatarToHuman == nullptr ? 0 : avatarSkeleton.m_Count;
        avatar->m_AvatarToHumanIndices.Set(avatarToHuman);
    }
    else if (rootBoneIndex != -1 && rootChain != nullptr)
    {
        int32_t* chainToAvatar = MakeIndices(rootChain->m_Count, allocator);
        if (chainToAvatar != nullptr)
            skeleton::BuildSkeletonIndexMap(chainToAvatar, *rootChain, avatarSkeleton);
        avatar->m_RootChainToAvatarCount = chainToAvatar == nullptr ? 0 : rootChain->m_Count;
        avatar->m_RootChainToAvatarIndices.Set(chainToAvatar);
    }
    return avatar;
}

void ReleaseAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator)
{
    if (avatar == nullptr)
        return;
    allocator.Deallocate(avatar->m_HumanToAvatarIndices.Get());
    allocator.Deallocate(avatar->m_AvatarToHumanIndices.Get());
    allocator.Deallocate(avatar->m_RootChainToAvatarIndices.Get());
    allocator.Deallocate(avatar);
}

AvatarFrameInput* BuildAvatarFrameInput(memory::Allocator& allocator)
{
    return Make<AvatarFrameInput>(allocator);
}

AvatarPersistentState* BuildAvatarPersistentState(memory::Allocator& allocator)
{
    return Make<AvatarPersistentState>(allocator);
}

AvatarScratch* BuildAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarScratch* scratch = Make<AvatarScratch>(allocator);
    if (scratch != nullptr && IsHumanAvatar(avatar) && !avatar.m_AvatarSkeleton.IsNull())
    {
        const skeleton::Skeleton& humanSkeleton = *avatar.m_HumanRig->skeleton;
        scratch->m_LocalPose = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
        scratch->m_GlobalPose = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
        scratch->m_WorkPose = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
    }
    return scratch;
}

void ReleaseAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    skeleton::DestroySkeletonPose(scratch->m_LocalPose, allocator);
    skeleton::DestroySkeletonPose(scratch->m_GlobalPose, allocator);
    skeleton::DestroySkeletonPose(scratch->m_WorkPose, allocator);
    allocator.Deallocate(scratch);
}

AvatarEvalOutput* BuildAvatarEvalOutput(const AvatarConstant& avatar, bool drivesHierarchy,
                                        memory::Allocator& allocator)
{
    AvatarEvalOutput* output = Make<AvatarEvalOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const bool hasHuman = !avatar.m_HumanRig.IsNull();
    if (HasNodes(skeleton) && (!drivesHierarchy || hasHuman))
        output->m_SkeletonPose = skeleton::CreateSkeletonPose(*skeleton, allocator);
    if (HasNodes(skeleton) && !drivesHierarchy)
        output->m_MatrixPose = skeleton::CreateSkeletonMatrixPose(*skeleton, allocator);
    if (hasHuman)
    {
        output->m_BaseHumanPose = Make<human::HumanPose>(allocator);
        output->m_HumanPose = Make<human::HumanPose>(allocator);
        for (human::HumanPose* pose : {output->m_BaseHumanPose, output->m_HumanPose})
            if (pose != nullptr)
                human::InitHumanPose(*pose);
    }
    return output;
}

void BuildAvatarOutputValues(AvatarEvalOutput& output, bool withMotion, const ValueArrayConstant& constant,
                             memory::Allocator& allocator)
{
    if (withMotion)
        output.m_MotionOutput = Make<MotionOutput>(allocator);
    output.m_Values = CreateValueArray(constant, allocator);
    output.m_ValueMask = CreateValueArrayMask(constant, allocator);
}

void ReleaseAvatarOutputValues(AvatarEvalOutput& output, memory::Allocator& allocator)
{
    allocator.Deallocate(output.m_MotionOutput);
    DestroyValueArray(output.m_Values, allocator);
    DestroyValueArrayMask(output.m_ValueMask, allocator);
    output.m_MotionOutput = nullptr;
    output.m_Values = nullptr;
    output.m_ValueMask = nullptr;
}

void ReleaseAvatarEvalOutput(AvatarEvalOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    skeleton::DestroySkeletonPose(output->m_SkeletonPose, allocator);
    skeleton::DestroySkeletonMatrixPose(output->m_MatrixPose, allocator);
    allocator.Deallocate(output->m_MotionOutput);
    allocator.Deallocate(output->m_BaseHumanPose);
    allocator.Deallocate(output->m_HumanPose);
    allocator.Deallocate(output);
}

void RegisterAvatarConstantFormerNames()
{
    RegisterRenamedField("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterRenamedField("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

namespace
{
template <class Transfer> void TransferMembers(const AvatarPersistentState& state, Transfer& transfer)
{
    transfer.Xform(state.m_AvatarX);
    transfer.Xform(state.m_LeftFootX);
    transfer.Xform(state.m_RightFootX);
    transfer.Float4(state.m_Pivot);
    transfer.Float(state.m_PivotWeight);
    transfer.Bool(state.m_FirstEval);
    transfer.Bool(state.m_SkeletonPoseOutputReady);
}
} // namespace

void InlineSize(const AvatarPersistentState& state, BlobSizeCounter& counter)
{
    KinetraInlineSize size(counter, 16);
    TransferMembers(state, size);
}

void WriteBlob(const AvatarPersistentState& state, KinetraBlobWriter& writer)
{
    BlobSizeCounter counter;
    InlineSize(state, counter);
    writer.BeginRecord(&state, static_cast<size_t>(counter.size), 16);
    TransferMembers(state, writer);
    writer.EndRecord();
}
} // namespace kinetra
