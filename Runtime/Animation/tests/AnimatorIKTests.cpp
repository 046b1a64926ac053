#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/HumanoidBuilder.h"
#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"

using namespace animatorevaluation;

namespace
{
std::vector<int64_t> g_IKLayers;

void RecordIK(Object*, int32_t, MessageData* data)
{
    g_IKLayers.push_back(data != nullptr ? data->value : -1);
}

// The generated humanoid as an avatar, or a generic one of the same skeleton.
class HumanAvatar final : public Avatar
{
public:
    explicit HumanAvatar(bool human) : Avatar(kMemAnimation, kCreateObjectDefault)
    {
        kinetra::human::HumanConstant* rig = m_Humanoid.human;
        m_Constant = kinetra::BuildAvatarConstant(rig->skeleton.Get(), rig->defaultPose.Get(), rig->defaultPose.Get(),
                                                  human ? rig : nullptr, nullptr, -1, kinetra::math::XformIdentity(),
                                                  m_Allocator);
    }
    ~HumanAvatar() override { kinetra::ReleaseAvatarConstant(m_Constant, m_Allocator); }
    const kinetra::AvatarConstant* GetAvatarConstant() const override { return m_Constant; }

    const kinetratests::Humanoid& GetHumanoid() const { return m_Humanoid; }

private:
    kinetratests::Humanoid m_Humanoid = kinetratests::BuildHumanoid();
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    kinetra::AvatarConstant* m_Constant = nullptr;
};

class AnimatorIK : public AnimatorEvaluation
{
protected:
    void SetUp() override
    {
        AnimatorEvaluation::SetUp();
        g_IKLayers.clear();
        GetMessageRegistry().RegisterHandler(*AnimatedDial::GetStaticTypeRecord(), kOnAnimatorIK, &RecordIK,
                                             FindTypeByName("int"));
        GetMessageRegistry().BuildSupportMatrix();
    }
};

// Three layers, each its own one-state machine playing the arm's clip.
kinetratests::ControllerDescription ThreeLayers(std::vector<bool> ikPasses)
{
    using namespace kinetratests;
    ControllerDescription d;
    for (uint32_t i = 0; i < 3; ++i)
    {
        d.layers.push_back(Layer(i, 0, 1.0f));
        d.layers.back().ikPass = ikPasses[i];
        StateMachineDescription machine;
        machine.states = {State("Swing")};
        d.stateMachines.push_back(machine);
    }
    return d;
}

TEST_F(AnimatorIK, OnlyAHumanAvatarsLayersWithAnIKPassCallOnAnimatorIK)
{
    struct Case
    {
        const char* name;
        bool human;
        std::vector<bool> ikPasses;
        std::vector<int64_t> layersPerFrame;
        bool optimized = false;
    };
    const Case cases[] = {
        {"IK on layer 2", true, {false, false, true}, {2}},
        {"IK on layers 0 and 2", true, {true, false, true}, {0, 2}},
        {"no IK pass", true, {false, false, false}, {}},
        {"generic avatar", false, {false, false, true}, {}},
        {"optimized", true, {false, false, true}, {2}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_IKLayers.clear();
        HumanAvatar avatar(c.human);
        Object::RegisterNewInstance(&avatar);
        Transform* owner = NewTransform("Owner");
        auto* dial = static_cast<AnimatedDial*>(
            Object::Produce(AnimatedDial::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        owner->GetGameObject().AttachComponent(*dial);
        ArmClip& swing = clips.emplace_back("Arm");
        const kinetratests::ControllerDescription d = ThreeLayers(c.ikPasses);
        auto& controller = controllers.emplace_back(
            std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{swing.clip.clip}));
        Object::RegisterNewInstance(controller.get());
        auto* animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        animator->SetAvatarInstanceID(avatar.GetInstanceID());
        animator->SetHasTransformHierarchy(!c.optimized);
        owner->GetGameObject().AttachComponent(*animator);
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(controller.get());
        ASSERT_TRUE(animator->IsBound());
        EXPECT_EQ(animator->HasHumanAvatar(), c.human);

        std::vector<int64_t> expected;
        for (int frame = 0; frame < 2; ++frame)
        {
            Frame(0.125);
            expected.insert(expected.end(), c.layersPerFrame.begin(), c.layersPerFrame.end());
        }
        EXPECT_EQ(g_IKLayers, expected);
        if (c.optimized)
        {
            // Skinning reads this frame's solved pose, not a stand-in made from the default pose.
            kinetra::skeleton::SkeletonMatrixPose* temporary = nullptr;
            kinetra::math::xform nodeX;
            EXPECT_NE(animator->GetSkinningPose(temporary, 1, nodeX), nullptr);
            EXPECT_EQ(temporary, nullptr);
        }
        // The avatar goes before the animator: its dependents let go of it.
        Object::Unregister(&avatar);
        animator->ClearBindings();
    }
}

TEST_F(AnimatorIK, AHumanAvatarWritesItsPoseToTheBonesBelowItsRoot)
{
    HumanAvatar avatar(true);
    Object::RegisterNewInstance(&avatar);
    // The humanoid's paths below the animator's own transform, every bone displaced.
    Transform* owner = NewTransform("Owner");
    const kinetratests::Humanoid& humanoid = avatar.GetHumanoid();
    std::vector<Transform*> bones;
    for (const std::string& path : humanoid.paths)
    {
        const size_t slash = path.rfind('/');
        Transform* bone = NewTransform(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
        const int32_t parent = humanoid.Skeleton().m_Node[bones.size()].m_ParentId;
        bone->SetParent(parent < 0 ? owner : bones[static_cast<size_t>(parent)], 0);
        bone->SetLocalPosition(Vector3f(9, 9, 9));
        bones.push_back(bone);
    }
    ArmClip& swing = clips.emplace_back("Arm");
    const kinetratests::ControllerDescription d = OneState();
    auto& controller = controllers.emplace_back(
        std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{swing.clip.clip}));
    Object::RegisterNewInstance(controller.get());
    auto* animator = static_cast<Animator*>(
        Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
    animator->SetAvatarInstanceID(avatar.GetInstanceID());
    owner->GetGameObject().AttachComponent(*animator);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    animator->SetRuntimeAnimatorController(controller.get());
    ASSERT_TRUE(animator->HasHumanAvatar());

    Frame(0.125);
    const kinetra::skeleton::SkeletonPose& pose = *animator->GetAvatarData().m_EvalOutput->m_SkeletonPose;
    ASSERT_EQ(pose.m_Count, bones.size());
    EXPECT_EQ(bones[0]->GetLocalPosition(), Vector3f(9, 9, 9)) << "the root is not written";
    for (size_t node = 1; node < bones.size(); ++node)
    {
        SCOPED_TRACE(humanoid.paths[node]);
        const kinetra::math::xform& x = pose.m_X[node];
        EXPECT_EQ(bones[node]->GetLocalPosition(), Vector3f(x.t.x, x.t.y, x.t.z));
        const Quaternionf q = bones[node]->GetLocalRotation();
        EXPECT_EQ(q.x, x.q.x);
        EXPECT_EQ(q.w, x.q.w);
        // A clip without muscles stands the body in the rig's T-pose: each bone at its offset, the hips
        // where the body's placement puts them.
        if (node == 1)
            continue;
        const kinetra::math::float4 offset = humanoid.human->defaultPose->m_X[node].t;
        EXPECT_NEAR(x.t.x, offset.x, 1e-4f);
        EXPECT_NEAR(x.t.y, offset.y, 1e-4f);
        EXPECT_NEAR(x.t.z, offset.z, 1e-4f);
    }
    Object::Unregister(&avatar);
    animator->ClearBindings();
}
} // namespace
