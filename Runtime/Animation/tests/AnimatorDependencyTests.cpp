#include <gtest/gtest.h>

#include <optional>

#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"
#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"

using namespace animatorevaluation;

namespace
{
TEST_F(AnimatorEvaluation, AControllersChangeClearsTheBindingsAndTheNextFrameBindsAgain)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    UserList& dependents = controllers.back()->GetDependents();
    EXPECT_EQ(dependents.GetEntryCount(), 1u);

    dependents.SendMessage(kOnDidModifyAnimatorController, nullptr);
    EXPECT_FALSE(animator->IsBound());
    EXPECT_EQ(dependents.GetEntryCount(), 0u) << "unbound, the animator is no dependent";
    Frame(0.25);
    EXPECT_TRUE(animator->IsBound());
    // Bound within the frame, the controller starts its state there and plays on from the next.
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(0), 1e-5f);
    Frame(0.25);
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(0.25f), 1e-5f);
    // Bound again, it is linked once.
    EXPECT_EQ(dependents.GetEntryCount(), 1u);
}

// An animator playing a graph of its own depends on the clips the graph plays.
TEST_F(AnimatorEvaluation, AClipsChangesAndDestructionClearTheBindingsOfAnimatorsPlayingIt)
{
    std::optional<ArmClip> swing(std::in_place, "Arm");
    auto* animator = static_cast<Animator*>(
        Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
    root->GetGameObject().AttachComponent(*animator);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    kinetratests::CountingAllocator allocator;
    PlayablePools pools;
    AnimationClipPlayable* node = AnimationPlayable::Create<AnimationClipPlayable>(pools, allocator);
    node->SetClip(swing->clip.clip);
    animator->AttachGraphOutput(node, 0);
    animator->Rebind();
    ASSERT_TRUE(animator->IsBound());
    AnimationClip& clip = *swing->clip.clip;
    EXPECT_EQ(clip.GetDependents().GetEntryCount(), 1u);

    clip.SetName(clip.GetName());
    EXPECT_TRUE(animator->IsBound()) << "the same name is no change";
    clip.SetName("Swung");
    EXPECT_FALSE(animator->IsBound());
    animator->Rebind();
    ASSERT_TRUE(animator->IsBound());
    clip.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_FALSE(animator->IsBound()) << "a reload changes the clip";
    animator->Rebind();
    ASSERT_TRUE(animator->IsBound());

    swing.reset();
    EXPECT_FALSE(animator->IsBound()) << "the clip went away";
    animator->AttachGraphOutput(nullptr, 0);
    ReleaseEvaluationTree(*node);
    node->DestroyTree(allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}
} // namespace

namespace
{
// A clip a script adds to the graph it plays is bound once the director sees the new topology.
TEST_F(AnimatorEvaluation, AClipAddedToAPlayedGraphIsBoundAtTheNextFrame)
{
    Transform* leg = NewTransform("Leg");
    leg->SetParent(root, 0);
    leg->SetLocalPosition(Vector3f(5, 5, 5));
    ArmClip& swing = clips.emplace_back("Arm");
    ArmClip& kick = clips.emplace_back("Leg");
    auto* animator = static_cast<Animator*>(
        Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
    root->GetGameObject().AttachComponent(*animator);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    PlayablePools& pools = m_Director.GetPools();
    kinetra::memory::KinetraAllocator allocator(kMemAnimation);
    auto* mixer = AnimationPlayable::Create<AnimationMixerPlayable>(pools, allocator);
    auto* arm = AnimationPlayable::Create<AnimationClipPlayable>(pools, allocator);
    arm->SetClip(swing.clip.clip);
    ASSERT_TRUE(Playable::Connect(arm, mixer, 0, -1));
    mixer->SetInputWeight(0, 1);
    animator->Play(mixer->GetHandle());
    Frame(0.25);
    EXPECT_NEAR(this->arm->GetLocalPosition().x, Hermite(float(arm->GetTime())), 1e-5f);
    EXPECT_EQ(leg->GetLocalPosition(), Vector3f(5, 5, 5));

    auto* legNode = AnimationPlayable::Create<AnimationClipPlayable>(pools, allocator);
    legNode->SetClip(kick.clip.clip);
    ASSERT_TRUE(Playable::Connect(legNode, mixer, 0, -1));
    mixer->SetInputWeight(0, 0);
    mixer->SetInputWeight(1, 1);
    for (int frame = 0; frame < 2; ++frame)
    {
        Frame(0.25);
        ASSERT_GT(legNode->GetTime(), 0.0);
        EXPECT_NEAR(leg->GetLocalPosition().x, Hermite(float(legNode->GetTime())), 1e-5f) << frame;
        EXPECT_EQ(this->arm->GetLocalPosition(), Vector3f(5, 5, 5)) << "weight 0: the arm's scene value";
    }
    animator->Stop();
    m_Director.StageStep(kDirectorAfterUpdateStage);
    mixer->DestroyTree(allocator);
}
} // namespace
