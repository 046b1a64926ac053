#include <gtest/gtest.h>

#include <set>

#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"

using namespace animatorevaluation;

namespace
{
TEST_F(AnimatorEvaluation, AGenericClipDrivesAChildEveryFrameAlongItsCurve)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    EXPECT_TRUE(animator->IsVisible());
    const Vector3f rootBefore = root->GetLocalPosition();
    for (int frame = 0; frame < 6; ++frame)
    {
        SCOPED_TRACE(frame);
        Frame(0.125);
        const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
        EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(time - static_cast<int>(time)), 1e-5f);
        EXPECT_EQ(arm->GetLocalPosition().y, 0.0f);
        EXPECT_EQ(arm->GetLocalPosition().z, 0.0f);
    }
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.5f) << "time moved";
    EXPECT_EQ(root->GetLocalPosition().x, rootBefore.x);
}

TEST_F(AnimatorEvaluation, RebindingAControllersAnimatorBindsItsClipsAgain)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    // As loading does: the controller playable is emptied and refilled meanwhile.
    animator->Rebind();
    ASSERT_TRUE(animator->IsBound());
    EXPECT_EQ(animator->GetGenericBindings()->m_Transforms.size(), 1u);
    Frame(0.25);
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(0.25f), 1e-5f);
}

TEST_F(AnimatorEvaluation, AConstantPositionEqualToTheSceneWithinTheToleranceIsDropped)
{
    struct Case
    {
        float offset;
        bool kept;
    };
    for (const Case& c : {Case{0.5e-5f, false}, Case{2e-5f, true}})
    {
        SCOPED_TRACE(c.offset);
        Transform* owner = NewTransform("Owner");
        Transform* child = NewTransform("Arm");
        child->SetParent(owner, 0);
        child->SetLocalPosition(Vector3f(5, 5, 5));
        ArmClip& still = clips.emplace_back("Arm", std::vector<float>{5 + c.offset, 5, 5});
        Animator* animator = NewAnimator(*owner, {still.clip.clip});
        ASSERT_TRUE(animator->IsBound());
        const AnimatorPropertyBindings& bindings = *animator->GetGenericBindings();
        EXPECT_EQ(bindings.m_Transforms.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(bindings.m_Complete, !c.kept);
    }
}

TEST_F(AnimatorEvaluation, AClipHoldingAConstantPositionPutsTheTransformThere)
{
    // The arm stands at (5, 5, 5); constant curves are not sampled each frame, yet they must apply.
    ArmClip& still = clips.emplace_back("Arm", std::vector<float>{7, 6, 5});
    Animator* animator = NewAnimator(*root, {still.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    for (int frame = 0; frame < 2; ++frame)
    {
        Frame(0.125);
        EXPECT_EQ(arm->GetLocalPosition(), Vector3f(7, 6, 5)) << frame;
    }
}

TEST_F(AnimatorEvaluation, AnUnfoundPathStaysUnboundButKeepsItsIndex)
{
    // Sorted by path: the missing path's position comes between.
    ArmClip& missing = clips.emplace_back("Nowhere");
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip, missing.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    const AnimatorPropertyBindings& bindings = *animator->GetGenericBindings();
    ASSERT_EQ(bindings.m_Transforms.size(), 2u);
    const bool armFirst = PathHash("Arm") < PathHash("Nowhere");
    EXPECT_EQ(bindings.m_Transforms[armFirst ? 0 : 1].m_Target, arm);
    EXPECT_EQ(bindings.m_Transforms[armFirst ? 1 : 0].m_Target, nullptr);
    Frame(0.25);
    const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(time), 1e-5f);
}

TEST_F(AnimatorEvaluation, CullingCompletelyWithoutRenderersPausesTheGraphAndWritesNoPose)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_FALSE(animator->IsVisible());
    EXPECT_EQ(animator->GetGraphOutput().record->node->GetPlayState(), kPlayStatePaused);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(arm->GetLocalPosition().x, 5.0f) << "an invisible animator writes no pose";
}
} // namespace

namespace
{
TEST_F(AnimatorEvaluation, CullingTheTransformsOnlyAdvancesTheStateButWritesNoPose)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    animator->SetCullingMode(kAnimatorCullUpdateTransforms);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_FALSE(animator->IsVisible());
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.5f);
    EXPECT_EQ(arm->GetLocalPosition().x, 5.0f);
}

TEST_F(AnimatorEvaluation, UnscaledTimeAnimatesWhileTheGameIsStopped)
{
    struct Case
    {
        AnimatorUpdateMode mode;
        bool moves;
    };
    for (const Case& c : {Case{kAnimatorUpdateNormal, false}, Case{kAnimatorUpdateUnscaledTime, true}})
    {
        SCOPED_TRACE(c.mode);
        Transform* owner = NewTransform("Owner");
        Transform* child = NewTransform("Arm");
        child->SetParent(owner, 0);
        ArmClip& swing = clips.emplace_back("Arm");
        auto* animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        owner->GetGameObject().AttachComponent(*animator);
        animator->SetUpdateMode(c.mode);
        const kinetratests::ControllerDescription d = OneState();
        auto& controller = controllers.emplace_back(
            std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{swing.clip.clip}));
        Object::RegisterNewInstance(controller.get());
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(controller.get());
        // Time scale 0: no scaled time passes, the real frame does.
        for (int frame = 0; frame < 2; ++frame)
        {
            m_Director.PrepareStep(0.0, 0.25, 0.0f);
            m_Director.StageStep(kDirectorBeforeAnimationStage);
            m_Director.StageStep(kDirectorAfterAnimationStage);
        }
        const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
        EXPECT_EQ(time, c.moves ? 0.5f : 0.0f);
        EXPECT_NEAR(child->GetLocalPosition().x, Hermite(time), 1e-5f);
    }
}

TEST_F(AnimatorEvaluation, TwoHundredAnimatorsOnEightWorkersWriteTheSamePosesAsOnOne)
{
    // One mapping per block on the debug allocator: there fewer animators fit the process's mappings.
    const int count = AllocatorRegistryInstance().IsDebugAllocatorMode() ? 40 : 200;
    ArmClip& swing = clips.emplace_back("Arm");
    const kinetratests::ControllerDescription d = OneState();
    auto& controller = controllers.emplace_back(
        std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{swing.clip.clip}));
    Object::RegisterNewInstance(controller.get());
    auto run = [&]()
    {
        std::vector<Transform*> arms;
        for (int i = 0; i < count; ++i)
        {
            Transform* owner = NewTransform("Owner");
            Transform* child = NewTransform("Arm");
            child->SetParent(owner, 0);
            NewAnimator(*owner, *controller);
            arms.push_back(child);
        }
        std::vector<float> poses;
        for (int frame = 0; frame < 12; ++frame)
        {
            Frame(0.05 + 0.01 * frame);
            for (Transform* child : arms)
                poses.push_back(child->GetLocalPosition().x);
        }
        // Unbound, they leave the next run its memory.
        for (Transform* child : arms)
            child->GetParent()->GetGameObject().Deactivate(kNormalDeactivate);
        return poses;
    };
    CreateWorkerJobQueue("Animator Test Jobs", "Animator Worker", 1);
    const std::vector<float> one = run();
    StopJobSystem();
    CreateWorkerJobQueue("Animator Test Jobs", "Animator Worker", 8);
    const std::vector<float> eight = run();
    StopJobSystem();
    ASSERT_EQ(one.size(), size_t(count) * 12);
    EXPECT_EQ(eight, one);
    EXPECT_NE(one.front(), one.back()) << "the poses moved";
}
} // namespace

namespace
{
TEST_F(AnimatorEvaluation, AManualUpdateEvaluatesAndWritesAtOnce)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    animator->ManualUpdate(0.25f);
    animator->ManualUpdate(0.25f);
    const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
    EXPECT_FLOAT_EQ(time, 0.5f);
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(0.5f), 1e-5f);
    root->GetGameObject().Deactivate(kNormalDeactivate);
    animator->ManualUpdate(0.25f);
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(0.5f), 1e-5f) << "an inactive animator does nothing";
}
} // namespace

namespace
{
TEST_F(AnimatorEvaluation, MovingTheObjectMovesTheAvatarsPlacement)
{
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    const kinetra::math::xform& avatarX = animator->GetAvatarData().m_PersistentState->m_AvatarX;
    ASSERT_TRUE(root->GetGameObject().WillHandleMessage(kOnTransformChanged));
    root->SetPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(avatarX.t.x, 1.0f);
    EXPECT_EQ(avatarX.t.z, 3.0f);
    root->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(avatarX.s.y, 2.0f);
    EXPECT_EQ(avatarX.t.y, 2.0f);
}
} // namespace

namespace
{
// The bounds test renderers as the renderers, visible while the test says so.
class ShownRenderers : public RendererVisibility
{
public:
    const ClassTypeRecord* GetRendererType() override { return BoundsTestRenderer::GetStaticTypeRecord(); }
    bool IsVisible(Tessaly::Component& renderer) override { return seen.count(&renderer) != 0; }
    void Show(Tessaly::Component& renderer, bool visible)
    {
        if (visible)
            seen.insert(&renderer);
        else
            seen.erase(&renderer);
        Object::InvokeEvent(&renderer, visible ? kObjectEventBecameVisible : kObjectEventBecameInvisible);
    }
    std::set<Tessaly::Component*> seen;
};

// A frame of a quarter second.
class QuarterClock : public GameTimeService
{
public:
    double GetCurrentTime() override { return 0; }
    double GetFrameTime() override { return 0; }
    double GetFixedTime() override { return 0; }
    int32_t GetFrameCount() override { return 0; }
    float GetInvDeltaTime() override { return 4; }
};

TEST_F(AnimatorEvaluation, CulledCompletelyItPausesAndPlaysOnWhenARendererIsSeen)
{
    ShownRenderers renderers;
    SetRendererVisibility(&renderers);
    QuarterClock clock;
    GameTimeService* previousClock = GetGameTimeService();
    SetGameTimeService(&clock);
    auto* renderer = static_cast<BoundsTestRenderer*>(
        Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    arm->GetGameObject().AttachComponent(*renderer);
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_EQ(animator->GetTrackedRendererCount(), 1u);
    Playable& output = *animator->GetGraphOutput().record->node;
    EXPECT_FALSE(animator->IsVisible());
    EXPECT_EQ(output.GetPlayState(), kPlayStatePaused);

    renderers.Show(*renderer, true);
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_EQ(output.GetPlayState(), kPlayStatePlaying);
    // Caught up at once by the clock's frame.
    const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
    EXPECT_FLOAT_EQ(time, 0.25f);
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(time), 1e-5f);

    renderers.Show(*renderer, false);
    EXPECT_EQ(output.GetPlayState(), kPlayStatePaused);
    renderers.seen.insert(renderer);
    Object::InvokeEvent(renderer, kObjectEventDestroy);
    EXPECT_EQ(animator->GetTrackedRendererCount(), 0u);
    EXPECT_FALSE(animator->IsVisible()) << "the last renderer gone";

    SetGameTimeService(previousClock);
    SetRendererVisibility(nullptr);
}

TEST_F(AnimatorEvaluation, AlwaysAnimatingIsVisibleWithoutTrackingAndARendererAddedIsTracked)
{
    ShownRenderers renderers;
    SetRendererVisibility(&renderers);
    ArmClip& swing = clips.emplace_back("Arm");
    Animator* animator = NewAnimator(*root, {swing.clip.clip});
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_EQ(animator->GetTrackedRendererCount(), 0u);
    animator->SetCullingMode(kAnimatorCullUpdateTransforms);
    animator->RecomputeVisibility();
    EXPECT_FALSE(animator->IsVisible()) << "no renderer in the hierarchy";
    auto* renderer = static_cast<BoundsTestRenderer*>(
        Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    root->GetGameObject().AttachComponent(*renderer);
    MessageData added;
    added.value = reinterpret_cast<intptr_t>(renderer);
    root->GetGameObject().SendMessageToComponents(kOnDidAddComponent, &added);
    EXPECT_EQ(animator->GetTrackedRendererCount(), 1u);
    SetRendererVisibility(nullptr);
}
} // namespace

namespace
{
// A clip holding the dial's level at 0.75.
struct DialClip
{
    animationcliptests::ProducedClip clip;
    kinetra::Clip curves;
    kinetra::ClipMuscleConstant constant;
    float level = 0.75f;

    // The dial's field, or with a custom type the attribute code its binding object made.
    explicit DialClip(uint8_t customType = 0, uint32_t attribute = AnimationBindingHash("m_Level"))
    {
        GenericBinding binding;
        binding.path = PathHash("Arm");
        binding.attribute = attribute;
        binding.customType = customType;
        binding.classID = static_cast<uint16_t>(AnimatedDial::GetStaticTypeRecord()->classID);
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        curves.m_ConstantClip.data.Assign(&level, 1);
        constant.m_Clip.Set(&curves);
        constant.m_LoopTime = true;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~DialClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
    }
};

TEST_F(AnimatorEvaluation, AFloatCurveDrivesAComponentsFieldUntilTheComponentIsDestroyed)
{
    auto* dial = static_cast<AnimatedDial*>(
        Object::Produce(AnimatedDial::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    arm->GetGameObject().AttachComponent(*dial);
    dial->m_Level = 0.25f;
    DialClip levels;
    Animator* animator = NewAnimator(*root, {levels.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    const AnimatorPropertyBindings& bindings = *animator->GetGenericBindings();
    ASSERT_EQ(bindings.m_Floats.size(), 1u);
    EXPECT_EQ(bindings.m_Floats[0].targetObject, dial);
    EXPECT_EQ(bindings.m_DefaultValues->m_FloatValues[0], 0.25f) << "the scene's value is the default";
    Frame(0.1);
    EXPECT_EQ(dial->m_Level, 0.75f);
    EXPECT_EQ(dial->animatedNotices, 1);

    Object::InvokeEvent(dial, kObjectEventDestroy);
    EXPECT_EQ(bindings.m_Floats[0].type, kBoundPropertyUnbound);
    dial->m_Level = 0.5f;
    Frame(0.1);
    EXPECT_EQ(dial->m_Level, 0.5f) << "a destroyed target is skipped";
}

TEST_F(AnimatorEvaluation, ACurveOfACustomTypeDrivesWhatTheBindingObjectAnswers)
{
    auto* dial = static_cast<AnimatedDial*>(
        Object::Produce(AnimatedDial::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    arm->GetGameObject().AttachComponent(*dial);
    dial->m_Level = 0.5f;
    DialClip reading(AnimatedDialBinding::kCustomType, AnimatedDialBinding::kReadingCode);
    Animator* animator = NewAnimator(*root, {reading.clip.clip});
    ASSERT_TRUE(animator->IsBound());
    const AnimatorPropertyBindings& bindings = *animator->GetGenericBindings();
    ASSERT_EQ(bindings.m_Floats.size(), 1u);
    EXPECT_EQ(bindings.m_Floats[0].type, AnimatedDialBinding::kCustomType);
    EXPECT_EQ(bindings.m_Floats[0].targetObject, dial);
    EXPECT_EQ(bindings.m_DefaultValues->m_FloatValues[0], 0.25f) << "the binding object's reading is the default";
    Frame(0.1);
    EXPECT_EQ(dial->m_Level, 2 * 0.75f);
    EXPECT_EQ(GetAnimatedDialBinding().lastProperty, AnimatedDialBinding::kReadingProperty);
}
} // namespace
