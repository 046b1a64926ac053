#include <gtest/gtest.h>

#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"
#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"

using namespace animatorevaluation;

namespace
{
// A generic avatar whose root-motion bone is the arm, one node below the animated root.
class RootedAvatar final : public Avatar
{
public:
    RootedAvatar() : Avatar(kMemAnimation, kCreateObjectDefault)
    {
        m_Skeleton = kinetratests::BuildSkeleton({-1, 0}, {0, PathHash("Arm")});
        m_Chain = kinetratests::BuildSkeleton({-1, 0}, {0, PathHash("Arm")});
        m_Pose = kinetra::skeleton::CreateSkeletonPose(*m_Skeleton, m_Allocator);
        m_Constant = kinetra::BuildAvatarConstant(m_Skeleton.get(), m_Pose, m_Pose, nullptr, m_Chain.get(), 1,
                                                  kinetra::math::XformIdentity(), m_Allocator);
    }
    ~RootedAvatar() override
    {
        kinetra::ReleaseAvatarConstant(m_Constant, m_Allocator);
        kinetra::skeleton::DestroySkeletonPose(m_Pose, m_Allocator);
    }
    const kinetra::AvatarConstant* GetAvatarConstant() const override { return m_Constant; }

private:
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    kinetratests::SkeletonBlob m_Skeleton;
    kinetratests::SkeletonBlob m_Chain;
    kinetra::skeleton::SkeletonPose* m_Pose = nullptr;
    kinetra::AvatarConstant* m_Constant = nullptr;
};

TEST_F(AnimatorEvaluation, ARootBoneIsPosedBelowTheClipsMotion)
{
    // The clip moves the character along x at 2 per second while the arm follows the Hermite segment:
    // with the arm as the root-motion bone, what the arm does beyond the motion is what it keeps.
    struct Case
    {
        bool rooted;
        float speed;
    };
    for (const Case& c : {Case{true, 2}, Case{false, 2}, Case{true, 0}})
    {
        SCOPED_TRACE(testing::Message() << "rooted " << c.rooted << ", speed " << c.speed);
        RootedAvatar avatar;
        Object::RegisterNewInstance(&avatar);
        Transform* owner = NewTransform("Owner");
        Transform* child = NewTransform("Arm");
        child->SetParent(owner, 0);
        ArmClip& swing = clips.emplace_back("Arm", std::vector<float>{}, c.speed);
        const kinetratests::ControllerDescription d = OneState();
        auto& controller = controllers.emplace_back(
            std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{swing.clip.clip}));
        Object::RegisterNewInstance(controller.get());
        auto* animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        if (c.rooted)
            animator->SetAvatarInstanceID(avatar.GetInstanceID());
        owner->GetGameObject().AttachComponent(*animator);
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(controller.get());
        ASSERT_TRUE(animator->IsBound());
        for (int frame = 0; frame < 3; ++frame)
        {
            Frame(0.25);
            const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
            const float expected = Hermite(time) - (c.rooted ? c.speed * time : 0.0f);
            EXPECT_NEAR(child->GetLocalPosition().x, expected, 1e-5f) << "frame " << frame;
            EXPECT_NEAR(child->GetLocalPosition().y, 0.0f, 1e-6f);
            EXPECT_EQ(owner->GetLocalPosition(), Vector3f(0, 0, 0)) << "root motion is not applied";
        }
        Object::Unregister(&avatar);
        animator->ClearBindings();
    }
}
} // namespace
