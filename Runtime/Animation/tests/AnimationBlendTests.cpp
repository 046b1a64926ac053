#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "Runtime/Animation/AnimationActiveCache.h"
#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationBlend.h"
#include "Runtime/Animation/AnimationCurveBinding.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Animation/tests/CurveReference.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

using namespace animationcliptests;
using namespace curvereference;

namespace
{
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const Key kPositionKeys[] = {{0, 1, 0, 2}, {1, 3, -1, 0.5}, {2, 0, 4, 0}};
const Key kScaleKeys[] = {{0, 1, 0, -0.5}, {2, 2, 3, 0}};
// Degrees about y.
const Key kTurnKeys[] = {{0, 0, 0, 90}, {1, 45, 30, 0}, {2, 170, 0, 0}};
const Key kSteppedKeys[] = {{0, 5, 0, kInfinity}, {1, 7, 0, 0}};

class AnimationBlend : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        root = NewTransform("Root");
        arm = NewTransform("Arm");
        arm->SetParent(root, 0);
    }

    Vector3Curve Curve(const char* path, AnimationCurveVec3 curve)
    {
        Vector3Curve result;
        result.curve = curve;
        result.path = path;
        return result;
    }

    // Binds the states' clips below root and points the states at their slots.
    void Bind(std::initializer_list<AnimationState*> states)
    {
        AnimationBindingKeyTable table;
        for (AnimationState* state : states)
            table.RegisterClipCurves(*state->GetClip());
        BindAnimationCurves(*root, table, bound);
        for (AnimationState* state : states)
            state->AssignCurves(table);
    }

    void Play(AnimationState& state, AnimationClip& clip, float weight)
    {
        state.Init(clip.GetName(), &clip, AnimationState::kWrapLoop, false, 0);
        state.SetWeight(weight);
        state.SetEnabled(true, 0);
    }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    dynamic_array<AnimationBoundCurve> bound{kMemAnimation};
};

TEST_F(AnimationBlend, SampledTransformsFollowTheHermiteSegments)
{
    ProducedClip clip;
    clip->m_PositionCurves.push_back(Curve("Arm", OnAxis(kPositionKeys, 0, 0)));
    clip->m_ScaleCurves.push_back(Curve("Arm", OnAxis(kScaleKeys, 2, 1)));
    clip->m_EulerCurves.push_back(Curve("", OnAxis(kTurnKeys, 1, 0)));
    clip->m_PositionCurves.push_back(Curve("", OnAxis(kSteppedKeys, 1, 0)));
    clip->m_PositionCurves.push_back(Curve("Missing", OnAxis(kSteppedKeys, 1, 0)));
    clip->AwakeAfterLoad(kDidLoadFromCode);
    AnimationState state;
    Play(state, *clip, 0.3f);
    Bind({&state});
    ASSERT_EQ(bound.size(), 4u);

    for (double t : {0.0, 0.25, 0.5, 1.0, 1.375, 1.75, 1.9375})
    {
        SCOPED_TRACE(t);
        state.SetTime(t);
        BlendAnimationStates(std::array<AnimationState*, 1>{&state}.data(), 1, bound);
        EXPECT_NEAR(arm->GetLocalPosition().x, Reference(kPositionKeys, t), 1e-6);
        EXPECT_EQ(arm->GetLocalPosition().y, 0);
        EXPECT_NEAR(arm->GetLocalScale().z, Reference(kScaleKeys, t), 1e-6);
        EXPECT_EQ(arm->GetLocalScale().x, 1);
        const double halfTurn = Reference(kTurnKeys, t) * M_PI / 360;
        EXPECT_NEAR(root->GetLocalRotation().y, std::sin(halfTurn), 1e-6);
        EXPECT_NEAR(root->GetLocalRotation().w, std::cos(halfTurn), 1e-6);
        EXPECT_EQ(root->GetLocalPosition().y, t < 1 ? 5 : 7);
    }
}

TEST_F(AnimationBlend, ActiveCurveSwitchesTheGameObjectBeyondOneThousandth)
{
    const Key active[] = {{0, 0.0005, 0, 0}, {1, -0.002, 0, 0}, {2, 0.0005, 0, 0}};
    ProducedClip clip;
    FloatCurve curve;
    curve.curve = Scalar(active);
    curve.path = "Arm";
    curve.attribute = "m_IsActive";
    curve.classID = 1;
    clip->m_FloatCurves.push_back(curve);
    clip->AwakeAfterLoad(kDidLoadFromCode);
    AnimationState state;
    Play(state, *clip, 1);
    Bind({&state});
    ASSERT_EQ(bound.size(), 1u);

    for (auto [time, isActive] : {std::pair{0.0, false}, std::pair{1.0, true}, std::pair{2.0, false}})
    {
        SCOPED_TRACE(time);
        state.SetTime(time);
        BlendAnimationStates(std::array<AnimationState*, 1>{&state}.data(), 1, bound);
        EXPECT_EQ(arm->GetGameObject().IsActive(), isActive);
    }
}

TEST_F(AnimationBlend, DestroyedTargetCallsForANewBindingThatKeepsTheOthers)
{
    Transform* hand = NewTransform("Hand");
    hand->SetParent(arm, 0);
    ProducedClip clip;
    clip->m_PositionCurves.push_back(Curve("Arm", OnAxis(kSteppedKeys, 0, 0)));
    clip->m_PositionCurves.push_back(Curve("Arm/Hand", OnAxis(kSteppedKeys, 1, 0)));
    clip->AwakeAfterLoad(kDidLoadFromCode);
    AnimationState state;
    Play(state, *clip, 1);
    Bind({&state});
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_TRUE(BoundTargetsAreAlive(bound));

    DestroyHierarchy(hand);
    EXPECT_FALSE(BoundTargetsAreAlive(bound));
    Bind({&state});
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_TRUE(BoundTargetsAreAlive(bound));
    state.SetTime(0.5);
    BlendAnimationStates(std::array<AnimationState*, 1>{&state}.data(), 1, bound);
    EXPECT_EQ(arm->GetLocalPosition().x, 5);
}

TEST_F(AnimationBlend, StatesOnOneSlotBlendByTheirWeights)
{
    const Key low[] = {{0, 0, 0, 4}, {1, 1, 0, 0}};
    const Key high[] = {{0, 8, 0, 0}, {1, 9, -2, 0}};
    ProducedClip walk;
    ProducedClip run;
    walk->m_PositionCurves.push_back(Curve("Arm", OnAxis(low, 0, 0)));
    run->m_PositionCurves.push_back(Curve("Arm", OnAxis(high, 0, 0)));
    walk->AwakeAfterLoad(kDidLoadFromCode);
    run->AwakeAfterLoad(kDidLoadFromCode);
    AnimationState walking;
    AnimationState running;
    Play(walking, *walk, 0.25f);
    Play(running, *run, 0.75f);
    Bind({&walking, &running});
    ASSERT_EQ(bound.size(), 1u);

    walking.SetTime(0.5);
    running.SetTime(0.25);
    AnimationState* const states[] = {&walking, &running};
    BlendAnimationStates(states, 2, bound);
    EXPECT_NEAR(arm->GetLocalPosition().x, 0.25 * Reference(low, 0.5) + 0.75 * Reference(high, 0.25), 1e-6);

    running.SetWeight(0.25f);
    BlendAnimationStates(states, 2, bound);
    EXPECT_NEAR(arm->GetLocalPosition().x, 0.5 * Reference(low, 0.5) + 0.5 * Reference(high, 0.25), 1e-6);

    running.Stop();
    BlendAnimationStates(states, 2, bound);
    EXPECT_NEAR(arm->GetLocalPosition().x, Reference(low, 0.5), 1e-6);
}
TEST_F(AnimationBlend, CachedBlendWritesWhatTheUncachedOneWrites)
{
    const Key low[] = {{0, 0, 0, 4}, {1, 1, 0, 0}};
    const Key high[] = {{0, 8, 0, 0}, {1, 9, -2, 0}};
    ProducedClip walk;
    ProducedClip run;
    ProducedClip wave;
    walk->m_PositionCurves.push_back(Curve("Arm", OnAxis(low, 0, 0)));
    walk->m_ScaleCurves.push_back(Curve("", OnAxis(high, 1, 1)));
    run->m_PositionCurves.push_back(Curve("Arm", OnAxis(high, 0, 0)));
    wave->m_EulerCurves.push_back(Curve("Arm", OnAxis(kTurnKeys, 1, 0)));
    wave->m_ScaleCurves.push_back(Curve("", OnAxis(low, 1, 1)));
    AnimationState walking, running, waving;
    for (auto [state, clip, weight] : {std::tuple{&walking, walk.clip, 0.5f}, std::tuple{&running, run.clip, 0.25f},
                                       std::tuple{&waving, wave.clip, 1.0f}})
    {
        clip->AwakeAfterLoad(kDidLoadFromCode);
        Play(*state, *clip, weight);
        state->SetTime(0.375);
    }
    Bind({&walking, &running, &waving});
    ASSERT_EQ(bound.size(), 3u);
    AnimationState* const states[] = {&walking, &running, &waving};

    BlendAnimationStates(states, 3, bound);
    const Vector3f position = arm->GetLocalPosition();
    const Quaternionf rotation = arm->GetLocalRotation();
    const Vector3f scale = root->GetLocalScale();
    arm->SetLocalPositionNoNotify(Vector3f(0, 0, 0));
    root->SetLocalScaleNoNotify(Vector3f(0, 0, 0));

    AnimationActiveCache cache;
    ASSERT_TRUE(cache.Build(states, 3, bound.size()));
    EXPECT_EQ(cache.GetStateCount(), 3u);
    BlendCachedAnimationStates(cache, bound);
    EXPECT_EQ(arm->GetLocalPosition(), position);
    EXPECT_EQ(arm->GetLocalRotation().y, rotation.y);
    EXPECT_EQ(root->GetLocalScale(), scale);
    EXPECT_NEAR(scale.y, (0.5 * Reference(high, 0.375) + 1.0 * Reference(low, 0.375)) / 1.5, 1e-6);
}

TEST(AnimationActiveCache, HoldsAtMostThirtyTwoStates)
{
    ProducedClip clip;
    clip->AwakeAfterLoad(kDidLoadFromCode);
    std::vector<std::unique_ptr<AnimationState>> owned;
    std::vector<AnimationState*> states;
    for (int i = 0; i < 33; ++i)
    {
        owned.push_back(std::make_unique<AnimationState>());
        owned.back()->Init("Idle", clip.clip, AnimationState::kWrapLoop, false, 0);
        owned.back()->SetWeight(1);
        owned.back()->SetEnabled(true, 0);
        states.push_back(owned.back().get());
    }
    AnimationActiveCache cache;
    EXPECT_FALSE(cache.Build(states.data(), 33, 0));
    states.back()->Stop();
    EXPECT_FALSE(cache.Build(states.data(), 33, 0));
    EXPECT_TRUE(cache.Build(states.data(), 32, 0));
    EXPECT_EQ(cache.GetStateCount(), 32u);
}
} // namespace
