#include <gtest/gtest.h>

#include <optional>

#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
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
