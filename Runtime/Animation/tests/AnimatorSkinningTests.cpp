#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "Runtime/Animation/AnimatorSkinning.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"
#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Testing/LogCapture.h"

using namespace animatorevaluation;

namespace
{
using kinetra::math::float4;
using kinetra::math::xform;

// Hip two up from the root, Knee one forward of the hip; the default pose puts the knee three forward.
class LegsAvatar final : public Avatar
{
public:
    LegsAvatar() : Avatar(kMemAnimation, kCreateObjectDefault)
    {
        SetName("Legs");
        m_Skeleton = kinetratests::BuildSkeleton({-1, 0, 1}, {0, PathHash("Hip"), PathHash("Hip/Knee")});
        m_Reference = kinetra::skeleton::CreateSkeletonPose(*m_Skeleton, m_Allocator);
        m_Default = kinetra::skeleton::CreateSkeletonPose(*m_Skeleton, m_Allocator);
        m_Reference->m_X[1].t = m_Default->m_X[1].t = {0, 2, 0, 0};
        m_Reference->m_X[2].t = {0, 0, 1, 0};
        m_Default->m_X[2].t = {0, 0, 3, 0};
        m_Constant = kinetra::BuildAvatarConstant(m_Skeleton.get(), m_Reference, m_Default, nullptr, nullptr, -1,
                                                  kinetra::math::XformIdentity(), m_Allocator);
        m_Constant->m_SkeletonNameHashCount = 3;
        m_Constant->m_SkeletonNameHashes.Set(m_Names);
    }
    ~LegsAvatar() override
    {
        kinetra::ReleaseAvatarConstant(m_Constant, m_Allocator);
        kinetra::skeleton::DestroySkeletonPose(m_Reference, m_Allocator);
        kinetra::skeleton::DestroySkeletonPose(m_Default, m_Allocator);
    }
    const kinetra::AvatarConstant* GetAvatarConstant() const override { return m_Constant; }

private:
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    kinetratests::SkeletonBlob m_Skeleton;
    kinetra::skeleton::SkeletonPose* m_Reference = nullptr;
    kinetra::skeleton::SkeletonPose* m_Default = nullptr;
    kinetra::AvatarConstant* m_Constant = nullptr;
    uint32_t m_Names[3] = {PathHash("Legs"), PathHash("Hip"), PathHash("Knee")};
};

// A body at (1, 2, 3), turned a quarter about y and scaled 2, whose optimized animator plays a clip
// moving the knee along x.
class AnimatorSkinning : public AnimatorEvaluation
{
protected:
    void SetUp() override
    {
        AnimatorEvaluation::SetUp();
        Object::RegisterNewInstance(&avatar);
        body = NewBody();
    }
    Transform* NewBody()
    {
        Transform* made = NewTransform("Body");
        made->SetLocalPosition(Vector3f(1, 2, 3));
        made->SetLocalRotation(Quaternionf{0, std::sqrt(0.5f), 0, std::sqrt(0.5f)});
        made->SetLocalScale(Vector3f(2, 2, 2));
        return made;
    }
    void TearDown() override
    {
        AnimatorEvaluation::TearDown();
        Object::Unregister(&avatar);
    }
    // The knee's clip follows the Hermite segment, or holds a constant position.
    Animator* NewOptimizedAnimator(std::vector<float> constantPosition = {})
    {
        ArmClip& knee = clips.emplace_back("Hip/Knee", constantPosition);
        const kinetratests::ControllerDescription d = OneState();
        auto& controller = controllers.emplace_back(
            std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{knee.clip.clip}));
        Object::RegisterNewInstance(controller.get());
        auto* animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        animator->SetHasTransformHierarchy(false);
        animator->SetAvatarInstanceID(avatar.GetInstanceID());
        body->GetGameObject().AttachComponent(*animator);
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(controller.get());
        return animator;
    }

    LegsAvatar avatar;
    Transform* body = nullptr;
};

// The knee's skinning matrix in the body's space: the body's rotation and placement undone, its scale
// kept, worked out in double precision.
struct Expected
{
    double axis;
    double t[3];
};

void ExpectMatrix(const Matrix4x4f& m, const Expected& e)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(m.Get(row, column), row == column ? e.axis : 0.0, 1e-5) << row << "," << column;
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(m.Get(row, 3), e.t[row], 1e-5) << "translation " << row;
}

SkinPoseJob MakeJob(Animator& animator, const int32_t* bones, int32_t count, Matrix4x4f* out)
{
    SkinPoseJob job;
    job.animator = &animator;
    job.boneIndices = bones;
    job.matrixCount = count;
    job.matrices = out;
    return job;
}

TEST_F(AnimatorSkinning, AnOptimizedAnimatorSkinsItsEvaluatedSkeletonInTheBodysSpace)
{
    Animator* animator = NewOptimizedAnimator();
    ASSERT_TRUE(animator->IsBound());
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        Frame(0.125);
        const double h = Hermite(animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime);

        // The pose in the world: the knee at the body's place + R (2 (0, 2, 0) + 2 (h, 0, 0)), R turning
        // x to -z and z to x.
        kinetra::skeleton::SkeletonMatrixPose* temporary = nullptr;
        xform kneeX;
        const kinetra::skeleton::SkeletonMatrixPose* pose = animator->GetSkinningPose(temporary, 2, kneeX);
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(temporary, nullptr) << "this frame's pose was written";
        const float4 knee = pose->m_X[2].c3;
        EXPECT_NEAR(knee.x, 1, 1e-5);
        EXPECT_NEAR(knee.y, 2 + 4, 1e-5);
        EXPECT_NEAR(knee.z, 3 - 2 * h, 1e-5);
        EXPECT_NEAR(kneeX.t.z, 3 - 2 * h, 1e-5);

        const int32_t bones[2] = {1, 2};
        Matrix4x4f out[2];
        SkinPoseJob job = MakeJob(*animator, bones, 2, out);
        ASSERT_TRUE(EvaluateSkinPose(job));
        ExpectMatrix(out[0], {2, {0, 4, 0}});
        ExpectMatrix(out[1], {2, {2 * h, 4, 0}});

        // Bind poses bring each bone's rest back to the origin.
        Matrix4x4f binds[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
        binds[0].Get(1, 3) = -2;
        binds[1].Get(0, 3) = -1;
        binds[1].Get(1, 3) = -2;
        job.bindPoses = binds;
        job.bindPoseCount = 2;
        ASSERT_TRUE(EvaluateSkinPose(job));
        ExpectMatrix(out[0], {2, {0, 0, 0}});
        ExpectMatrix(out[1], {2, {2 * h - 2, 0, 0}});

        // In root space already: the pose's matrices exactly.
        job.mode = 1;
        ASSERT_TRUE(EvaluateSkinPose(job));
        for (int bone = 0; bone < 2; ++bone)
            for (int column = 0; column < 4; ++column)
            {
                const float4& c = (&pose->m_X[bones[bone]].c0)[column];
                EXPECT_EQ(out[bone].Get(0, column), c.x);
                EXPECT_EQ(out[bone].Get(1, column), c.y);
                EXPECT_EQ(out[bone].Get(2, column), c.z);
            }
    }
}

TEST_F(AnimatorSkinning, AChildNamedAfterANodeFollowsItsNode)
{
    Transform* knee = NewTransform("Knee");
    knee->SetParent(body, 0);
    knee->SetLocalScale(Vector3f(3, 3, 3));
    Transform* other = NewTransform("Other");
    other->SetParent(body, 0);
    other->SetLocalPosition(Vector3f(7, 7, 7));
    Animator* animator = NewOptimizedAnimator();
    for (int frame = 0; frame < 2; ++frame)
    {
        Frame(0.125);
        // In the body's space: the hip two up, the knee h along from it.
        const float h = Hermite(animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime);
        EXPECT_NEAR(knee->GetLocalPosition().x, h, 1e-5f);
        EXPECT_NEAR(knee->GetLocalPosition().y, 2, 1e-5f);
        EXPECT_NEAR(knee->GetLocalPosition().z, 0, 1e-5f);
        EXPECT_EQ(knee->GetLocalScale(), Vector3f(3, 3, 3)) << "no scale curve reaches the knee";
        EXPECT_NEAR(knee->GetPosition().z, 3 - 2 * h, 1e-4f) << "the change reached the world placement";
        EXPECT_EQ(other->GetLocalPosition(), Vector3f(7, 7, 7));
    }
}

TEST_F(AnimatorSkinning, AConstantCurveEqualToTheReferencePoseIsDropped)
{
    // The knee's reference position is (0, 0, 1).
    struct Case
    {
        float offset;
        bool kept;
    };
    for (const Case& c : {Case{0.5e-5f, false}, Case{2e-5f, true}})
    {
        SCOPED_TRACE(c.offset);
        body = NewBody();
        Animator* animator = NewOptimizedAnimator({0, 0, 1 + c.offset});
        ASSERT_TRUE(animator->IsBound());
        const AnimatorPropertyBindings& bindings = *animator->GetGenericBindings();
        EXPECT_EQ(bindings.m_Complete, !c.kept);
        EXPECT_EQ(bindings.m_SkeletonBindings[2].m_Position, c.kept ? 0 : -1);
        Frame(0.125);
        kinetra::skeleton::SkeletonMatrixPose* temporary = nullptr;
        xform kneeX;
        ASSERT_NE(animator->GetSkinningPose(temporary, 2, kneeX), nullptr);
        // Knee forward by its z, kept or the reference's: world x by the body's turn, times 2.
        EXPECT_NEAR(kneeX.t.x, 1 + 2 * (1 + (c.kept ? c.offset : 0)), 1e-6f);
    }
}

TEST_F(AnimatorSkinning, AnAvatarsChangeClearsTheBindingsOfTheAnimatorsUsingIt)
{
    Animator* animator = NewOptimizedAnimator();
    ASSERT_TRUE(animator->IsBound());
    EXPECT_EQ(avatar.GetDependents().GetEntryCount(), 1u);
    avatar.GetDependents().SendMessage(kOnDidModifyAvatar, nullptr);
    EXPECT_FALSE(animator->IsBound());
    EXPECT_EQ(avatar.GetDependents().GetEntryCount(), 0u);
    Frame(0.125);
    EXPECT_TRUE(animator->IsBound()) << "the next frame binds again";
    EXPECT_EQ(avatar.GetDependents().GetEntryCount(), 1u);
}

TEST_F(AnimatorSkinning, BeforeItsFirstWriteTheSkeletonStandsInItsDefaultPose)
{
    Animator* animator = NewOptimizedAnimator();
    kinetra::skeleton::SkeletonMatrixPose* temporary = nullptr;
    xform kneeX;
    const kinetra::skeleton::SkeletonMatrixPose* pose = animator->GetSkinningPose(temporary, 2, kneeX);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose, temporary);
    // Knee three forward of the hip: along the body's turned z, that is world x, times 2.
    EXPECT_NEAR(pose->m_X[2].c3.x, 1 + 6, 1e-5);
    EXPECT_NEAR(pose->m_X[2].c3.y, 2 + 4, 1e-5);
    EXPECT_NEAR(pose->m_X[2].c3.z, 3, 1e-5);
    EXPECT_NEAR(kneeX.t.x, 7, 1e-5);
    Animator::ReleaseSkinningPose(temporary);
}

TEST_F(AnimatorSkinning, StaleBoneIndicesAndNoBonesWriteNothingOutsideThePose)
{
    Animator* animator = NewOptimizedAnimator();
    Frame(0.125);
    // A binding made before a rebind may name nodes the skeleton no longer has.
    const int32_t bones[3] = {1, 7, -1};
    Matrix4x4f out[3];
    SkinPoseJob job = MakeJob(*animator, bones, 3, out);
    ASSERT_TRUE(EvaluateSkinPose(job));
    ExpectMatrix(out[0], {2, {0, 4, 0}});
    ExpectMatrix(out[1], {1, {0, 0, 0}});
    ExpectMatrix(out[2], {1, {0, 0, 0}});

    Matrix4x4f untouched;
    untouched.Get(0, 0) = 42;
    SkinPoseJob none = MakeJob(*animator, nullptr, 0, &untouched);
    EXPECT_TRUE(EvaluateSkinPose(none));
    EXPECT_EQ(untouched.Get(0, 0), 42.0f);
}

TEST_F(AnimatorSkinning, AnAnimatorOfTransformsHasNoPoseToSkinFrom)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    Frame(0.125);
    const uint32_t hashes[1] = {PathHash("Arm")};
    int32_t indices[1] = {-5};
    LogCapture log;
    EXPECT_FALSE(MapBonesToAvatarSkeleton(*animator, hashes, 1, indices));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(indices[0], -5);

    const int32_t bones[1] = {0};
    Matrix4x4f out[1];
    out[0].Get(0, 0) = 9;
    SkinPoseJob job = MakeJob(*animator, bones, 1, out);
    EXPECT_FALSE(EvaluateSkinPose(job));
    EXPECT_TRUE(log.Contains("no animated pose. thread failure."));
    ExpectMatrix(out[0], {1, {0, 0, 0}});
}

// A skinning job that takes its time reading the pose, as a renderer schedules it on the fence.
struct SlowSkinning
{
    SkinPoseJob job;
    int32_t bones[2] = {1, 2};
    Matrix4x4f out[2];
    std::atomic<bool> done{false};

    static void Run(void* data)
    {
        auto& self = *static_cast<SlowSkinning*>(data);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EvaluateSkinPose(self.job);
        self.done = true;
    }
    void Schedule(Animator& animator)
    {
        done = false;
        job = MakeJob(animator, bones, 2, out);
        JobGroupHandle& fence = animator.GetJobFence();
        JobGroupHandle scheduled;
        ScheduleJobAfter(scheduled, &Run, this, fence, kJobFlagImmediate);
        fence = scheduled;
    }
};

TEST_F(AnimatorSkinning, TheAnimatorWaitsForSkinningOnItsFenceBeforeTouchingItsPose)
{
    CreateWorkerJobQueue("Animator Test Jobs", "Animator Worker", 1);
    Animator* animator = NewOptimizedAnimator();
    Frame(0.125);
    SlowSkinning skinning;
    // The next evaluation rewrites the pose.
    skinning.Schedule(*animator);
    Frame(0.125);
    EXPECT_TRUE(skinning.done);
    ExpectMatrix(skinning.out[0], {2, {0, 4, 0}});
    // Unbinding frees it.
    skinning.Schedule(*animator);
    animator->ClearBindings();
    EXPECT_TRUE(skinning.done);
    StopJobSystem();
}

TEST_F(AnimatorSkinning, BonesMapOntoTheAvatarSkeletonByTheirPaths)
{
    Animator* animator = NewOptimizedAnimator();
    const uint32_t hip = PathHash("Hip"), knee = PathHash("Hip/Knee"), toe = PathHash("Hip/Knee/Toe");
    struct Case
    {
        std::vector<uint32_t> hashes;
        bool mapped;
        std::vector<int32_t> indices; // what the call leaves
    };
    const Case cases[] = {
        {{}, true, {}},
        {{knee, 0, hip}, true, {2, 0, 1}},
        {{knee, hip, toe, hip}, false, {2, 1, -9, -9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hashes.size());
        std::vector<int32_t> indices(c.hashes.size(), -9);
        LogCapture log;
        EXPECT_EQ(MapBonesToAvatarSkeleton(*animator, c.hashes.data(), int32_t(c.hashes.size()), indices.data()),
                  c.mapped);
        EXPECT_EQ(indices, c.indices);
        if (c.mapped)
            EXPECT_TRUE(log.Entries().empty());
        else
        {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].message,
                      "The input bones do not match the skeleton of the Avatar(Legs).\nPlease check if the Avatar "
                      "is generated in optimized mode, or if the Avatar is valid for the attached "
                      "SkinnedMeshRenderer.");
            EXPECT_EQ(log.Entries()[0].logType, kLogTypeError);
        }
    }
}
} // namespace
