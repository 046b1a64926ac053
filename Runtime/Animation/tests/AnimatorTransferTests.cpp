#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TypeTree.h"

using namespace animationcliptests;

namespace
{
struct ProducedAnimator
{
    ProducedAnimator()
        : animator(static_cast<Animator*>(
              Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault)))
    {
    }
    ~ProducedAnimator() { Object::DestroyAndFree(animator); }
    Animator* operator->() const { return animator; }
    Animator* animator;
};

// The stored fields' sizes in order, the aligns' padding as 0: the game object, the enabled flag and
// its padding, avatar, controller, the two modes, two flags and padding, two flags and padding.
const std::vector<int> kLayout = {4, 8, 1, 0, 0, 0, 4, 8, 4, 8, 4, 4, 1, 1, 0, 0, 1, 1, 0, 0};

std::vector<uint8_t> Swapped(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> swapped = bytes;
    size_t at = 0;
    for (int size : kLayout)
    {
        const size_t width = size == 0 ? 1 : size_t(size);
        std::reverse(swapped.begin() + std::ptrdiff_t(at), swapped.begin() + std::ptrdiff_t(at + width));
        at += width;
    }
    EXPECT_EQ(at, bytes.size());
    return swapped;
}

// The component as version 2 stored it, following physics by a flag.
struct OldAnimator
{
    int32_t updateMode = 2;
    bool animatePhysics = true;
    bool withFlag = true;
    static const char* GetTypeString() { return "Animator"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        int32_t culling = 1;
        transfer.Transfer(culling, "m_CullingMode");
        transfer.Transfer(updateMode, "m_UpdateMode");
        bool rootMotion = true;
        transfer.Transfer(rootMotion, "m_ApplyRootMotion");
        bool blending = false;
        transfer.Transfer(blending, "m_LinearVelocityBlending");
        if (withFlag)
            transfer.Transfer(animatePhysics, "m_AnimatePhysics");
        transfer.Align();
    }
};

std::vector<DirectorStage> Stages(Animator& animator)
{
    dynamic_array<StageCallbackRequest> requests(kMemTempAlloc);
    animator.GetStageCallbacks(requests);
    std::vector<DirectorStage> stages;
    for (const StageCallbackRequest& request : requests)
        stages.push_back(request.stage);
    return stages;
}
} // namespace

TEST(AnimatorTransfer, StoredFormRoundTripsInBothByteOrdersWithItsTypeTree)
{
    ProducedAnimator stored;
    stored->SetCullingMode(kAnimatorCullCompletely);
    stored->SetUpdateMode(kAnimatorUpdateUnscaledTime);
    stored->SetApplyRootMotion(true);
    stored->SetLinearVelocityBlending(true);
    stored->SetHasTransformHierarchy(false);
    stored->SetAllowConstantClipSamplingOptimization(false);
    const std::vector<uint8_t> bytes = Write(*stored.animator);
    ASSERT_EQ(bytes.size(), 56u);

    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        ProducedAnimator read;
        if (swapped)
            ReadSwapped(*read.animator, Swapped(bytes));
        else
            Read(*read.animator, bytes);
        EXPECT_EQ(read->GetCullingMode(), kAnimatorCullCompletely);
        EXPECT_EQ(read->GetUpdateMode(), kAnimatorUpdateUnscaledTime);
        EXPECT_TRUE(read->GetApplyRootMotion());
        EXPECT_TRUE(read->GetLinearVelocityBlending());
        EXPECT_FALSE(read->GetHasTransformHierarchy());
        EXPECT_FALSE(read->GetAllowConstantClipSamplingOptimization());
    }

    TypeTree tree;
    GenerateTypeTree(*stored.animator, tree, 0);
    EXPECT_EQ(tree.Root().Node().m_Version, Animator::kVersion);
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<uint32_t> flags;
    for (const TypeTreeNode& node : tree.Nodes())
        if (node.m_Depth == 1)
        {
            names.push_back(tree.ResolveName(node.m_Name));
            types.push_back(tree.ResolveName(node.m_Type));
            flags.push_back(node.m_MetaFlag & 0x800000);
        }
    const std::vector<std::string> expected = {"m_GameObject",
                                               "m_Enabled",
                                               "m_Avatar",
                                               "m_Controller",
                                               "m_CullingMode",
                                               "m_UpdateMode",
                                               "m_ApplyRootMotion",
                                               "m_LinearVelocityBlending",
                                               "m_HasTransformHierarchy",
                                               "m_AllowConstantClipSamplingOptimization"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(types[2], "PPtr<Avatar>");
    EXPECT_EQ(types[3], "PPtr<RuntimeAnimatorController>");
    EXPECT_EQ(flags, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0x800000, 0x800000, 0x800000, 0x800000}));
}

TEST(AnimatorTransfer, VersionTwoPhysicsFlagDecidesTheUpdateModeAndStages)
{
    struct Case
    {
        bool withFlag;
        bool animatePhysics;
        AnimatorUpdateMode mode;
        std::vector<DirectorStage> stages;
    };
    const Case cases[] = {
        {true, true, kAnimatorUpdateAnimatePhysics, {kDirectorFixedStage, kDirectorAfterPhysicsFixedStage}},
        {true, false, kAnimatorUpdateNormal, {kDirectorBeforeAnimationStage, kDirectorAfterAnimationStage}},
        {false, false, kAnimatorUpdateNormal, {kDirectorBeforeAnimationStage, kDirectorAfterAnimationStage}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.withFlag << c.animatePhysics);
        OldAnimator old;
        old.withFlag = c.withFlag;
        old.animatePhysics = c.animatePhysics;
        TypeTree tree;
        TypeTreeTransfer treeTransfer(tree, 0);
        treeTransfer.Transfer(old, "Base");
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        writer.Transfer(old, "Base");
        writer.CompleteWriting();

        ProducedAnimator read;
        SafeRead(*read.animator, tree, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_EQ(read->GetUpdateMode(), c.mode);
        EXPECT_EQ(read->GetCullingMode(), kAnimatorCullUpdateTransforms);
        EXPECT_TRUE(read->GetApplyRootMotion());
        EXPECT_EQ(Stages(*read.animator), c.stages);
        EXPECT_EQ(read->GetTimeUpdateMode(), kDirectorTimePlayerDefault);
    }
}

TEST(AnimatorTransfer, ResetKeepsTheAvatarAndBlending)
{
    ProducedAnimator animator;
    animator->SetAvatarInstanceID(41);
    animator->SetLinearVelocityBlending(true);
    animator->SetApplyRootMotion(true);
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->SetUpdateMode(kAnimatorUpdateUnscaledTime);
    animator->SetHasTransformHierarchy(false);
    EXPECT_EQ(animator->GetTimeUpdateMode(), kDirectorTimeUnscaled);
    animator->ResetToDefaults();
    EXPECT_EQ(animator->GetAvatarInstanceID(), 41);
    EXPECT_TRUE(animator->GetLinearVelocityBlending());
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_EQ(animator->GetCullingMode(), kAnimatorAlwaysAnimate);
    EXPECT_EQ(animator->GetUpdateMode(), kAnimatorUpdateNormal);
    EXPECT_TRUE(animator->GetHasTransformHierarchy());
}
