#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Runtime/Animation/Kinetra/AvatarKernels.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/HumanoidBuilder.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

using namespace kinetra;
using math::float4;
using math::xform;

namespace avatartests
{
void ExpectNear(const float4& value, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(value.x, expected.x, tolerance);
    EXPECT_NEAR(value.y, expected.y, tolerance);
    EXPECT_NEAR(value.z, expected.z, tolerance);
    EXPECT_NEAR(value.w, expected.w, tolerance);
}

TEST(AvatarConstant, IndexArraysMatchNodesById)
{
    kinetratests::CountingAllocator allocator;
    kinetratests::Humanoid humanoid = kinetratests::BuildHumanoid();
    const skeleton::Skeleton& human = humanoid.Skeleton();
    const uint32_t root = human.m_ID[0], hips = human.m_ID[1];
    kinetratests::SkeletonBlob avatarSkeleton = kinetratests::BuildSkeleton({-1, 0, 1}, {root, 777, hips});

    AvatarConstant* avatar = BuildAvatarConstant(avatarSkeleton.get(), nullptr, nullptr, humanoid.human, nullptr, -1,
                                                 math::XformIdentity(), allocator);
    EXPECT_TRUE(IsHumanAvatar(*avatar));
    ASSERT_EQ(avatar->m_HumanToAvatarCount, human.m_Count);
    EXPECT_EQ(avatar->m_HumanToAvatarIndices[0], 0);
    EXPECT_EQ(avatar->m_HumanToAvatarIndices[1], 2);
    EXPECT_EQ(avatar->m_HumanToAvatarIndices[2], -1);
    ASSERT_EQ(avatar->m_AvatarToHumanCount, 3u);
    EXPECT_EQ(avatar->m_AvatarToHumanIndices[0], 0);
    EXPECT_EQ(avatar->m_AvatarToHumanIndices[1], -1);
    EXPECT_EQ(avatar->m_AvatarToHumanIndices[2], 1);
    EXPECT_TRUE(avatar->m_RootChainToAvatarIndices.IsNull());
    EXPECT_EQ(avatar->m_HumanRig.Get(), humanoid.human);
    ReleaseAvatarConstant(avatar, allocator);

    // Generic: a root chain only with a root bone.
    kinetratests::SkeletonBlob chain = kinetratests::BuildSkeleton({-1, 0}, {root, hips});
    avatar = BuildAvatarConstant(avatarSkeleton.get(), nullptr, nullptr, nullptr, chain.get(), 2, math::XformIdentity(),
                                 allocator);
    EXPECT_FALSE(IsHumanAvatar(*avatar));
    ASSERT_EQ(avatar->m_RootChainToAvatarCount, 2u);
    EXPECT_EQ(avatar->m_RootChainToAvatarIndices[0], 0);
    EXPECT_EQ(avatar->m_RootChainToAvatarIndices[1], 2);
    EXPECT_TRUE(avatar->m_HumanToAvatarIndices.IsNull());
    ReleaseAvatarConstant(avatar, allocator);
    avatar = BuildAvatarConstant(avatarSkeleton.get(), nullptr, nullptr, nullptr, chain.get(), -1,
                                 math::XformIdentity(), allocator);
    EXPECT_EQ(avatar->m_RootChainToAvatarCount, 0u);
    EXPECT_TRUE(avatar->m_RootChainToAvatarIndices.IsNull());
    ReleaseAvatarConstant(avatar, allocator);

    // What an animator without an avatar builds.
    avatar = BuildAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, math::XformIdentity(), allocator);
    EXPECT_TRUE(avatar->m_AvatarSkeleton.IsNull());
    EXPECT_FALSE(IsHumanAvatar(*avatar));
    ReleaseAvatarConstant(avatar, allocator);
    ReleaseAvatarConstant(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(AvatarConstant, RefusesAHumanoidTheKernelsCannotTrust)
{
    kinetratests::CountingAllocator allocator;
    struct Case
    {
        const char* name;
        void (*damage)(kinetratests::Humanoid&);
    } const cases[] = {
        {"a parent after its child", [](kinetratests::Humanoid& h) { h.human->skeleton->m_Node[2].m_ParentId = 5; }},
        {"no head", [](kinetratests::Humanoid& h) { h.human->boneNodeIndex[human::kHead] = -1; }},
        {"a bone past the last node", [](kinetratests::Humanoid& h) { h.human->boneNodeIndex[human::kJaw] = 500; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kinetratests::Humanoid humanoid = kinetratests::BuildHumanoid();
        c.damage(humanoid);
        EXPECT_EQ(BuildAvatarConstant(humanoid.human->skeleton.Get(), nullptr, nullptr, humanoid.human, nullptr, -1,
                                      math::XformIdentity(), allocator),
                  nullptr);
    }
    EXPECT_EQ(allocator.Live(), 0u);
}

// A humanoid avatar over the humanoid's own skeleton and default pose.
struct HumanAvatar
{
    kinetratests::CountingAllocator allocator;
    kinetratests::Humanoid humanoid = kinetratests::BuildHumanoid();
    AvatarConstant* avatar;
    AvatarFrameInput* input;
    AvatarPersistentState* state;
    AvatarScratch* scratch;
    AvatarEvalOutput* output;
    ValueArrayConstant* values;

    explicit HumanAvatar(bool human = true, bool drivesHierarchy = true)
    {
        skeleton::Skeleton* skeleton = humanoid.human->skeleton.Get();
        avatar = BuildAvatarConstant(skeleton, humanoid.human->defaultPose.Get(), humanoid.human->defaultPose.Get(),
                                     human ? humanoid.human : nullptr, nullptr, -1, math::XformIdentity(), allocator);
        input = BuildAvatarFrameInput(allocator);
        state = BuildAvatarPersistentState(allocator);
        scratch = BuildAvatarScratch(*avatar, allocator);
        output = BuildAvatarEvalOutput(*avatar, drivesHierarchy, allocator);
        values = CreateValueArrayConstant(kFloatType, 1, allocator);
        BuildAvatarOutputValues(*output, true, *values, allocator);
        InitMotionOutput(*output->m_MotionOutput);
    }
    ~HumanAvatar()
    {
        ReleaseAvatarOutputValues(*output, allocator);
        EXPECT_EQ(output->m_Values, nullptr);
        ReleaseAvatarEvalOutput(output, allocator);
        ReleaseAvatarScratch(scratch, allocator);
        allocator.Deallocate(state);
        allocator.Deallocate(input);
        DestroyValueArrayConstant(values, allocator);
        ReleaseAvatarConstant(avatar, allocator);
        EXPECT_EQ(allocator.Live(), 0u);
    }
    MotionOutput& Motion() { return *output->m_MotionOutput; }
    human::HumanPose& Pose() { return *output->m_HumanPose; }
};

TEST(AvatarRecords, StartValuesAndWhatEachAvatarGets)
{
    const AvatarPersistentState state;
    EXPECT_EQ(state.m_PivotWeight, 0.5f);
    EXPECT_TRUE(state.m_FirstEval);
    EXPECT_FALSE(state.m_SkeletonPoseOutputReady);
    EXPECT_EQ(state.m_LeftFootX.q.w, 1.0f);
    const AvatarFrameInput input;
    EXPECT_EQ(input.m_TargetIndex, -1);
    EXPECT_EQ(input.m_PivotFactor, 1.0f);

    struct Case
    {
        bool human, drivesHierarchy;
        bool scratchPoses, skeletonPose, matrixPose, humanPoses;
    } const cases[] = {{true, true, true, true, false, true},
                       {true, false, true, true, true, true},
                       {false, true, false, false, false, false},
                       {false, false, false, true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.human * 2 + c.drivesHierarchy);
        HumanAvatar a(c.human, c.drivesHierarchy);
        EXPECT_EQ(a.scratch->m_LocalPose != nullptr, c.scratchPoses);
        EXPECT_EQ(a.scratch->m_WorkPose != nullptr, c.scratchPoses);
        if (c.scratchPoses)
        {
            EXPECT_EQ(a.scratch->m_GlobalPose->m_Count, a.humanoid.Skeleton().m_Count);
        }
        EXPECT_EQ(a.output->m_SkeletonPose != nullptr, c.skeletonPose);
        EXPECT_EQ(a.output->m_MatrixPose != nullptr, c.matrixPose);
        EXPECT_EQ(a.output->m_HumanPose != nullptr, c.humanPoses);
        EXPECT_EQ(a.output->m_BaseHumanPose != nullptr, c.humanPoses);
    }
}

TEST(AvatarKernels, HumanStepsLeaveAGenericAvatarAlone)
{
    HumanAvatar a(false, false);
    a.state->m_FirstEval = false;
    a.state->m_Pivot = {1, 2, 3, 0};
    a.input->m_GoalsOnFeet = true;
    a.input->m_StabilizeFeet = true;
    a.Motion().m_DT = 0.5f;
    a.Motion().m_Velocity = {1, 0, 0, 0};
    a.Motion().m_LeftFootX.t = {0, 0, 1, 0};
    a.output->m_SkeletonPose->m_X[3].t = {4, 4, 4, 0};
    const AvatarPersistentState state = *a.state;
    const MotionOutput motion = a.Motion();
    std::vector<xform> pose(a.output->m_SkeletonPose->m_X.Get(),
                            a.output->m_SkeletonPose->m_X.Get() + a.output->m_SkeletonPose->m_Count);
    ComputeAvatarXAndFeetPivot(*a.avatar, *a.input, *a.state, *a.scratch, *a.output);
    PrepareFootGoals(*a.avatar, *a.input, *a.output, *a.state, *a.scratch, true);
    RunHumanIKPass(*a.avatar, *a.input, *a.output, *a.state, *a.scratch, true);
    WriteHumanPoseToAvatarPose(*a.avatar, *a.input, *a.output, *a.state, *a.scratch);
    EXPECT_EQ(std::memcmp(&state, a.state, sizeof(state)), 0);
    EXPECT_EQ(std::memcmp(&motion, &a.Motion(), sizeof(motion)), 0);
    EXPECT_EQ(std::memcmp(pose.data(), a.output->m_SkeletonPose->m_X.Get(), pose.size() * sizeof(xform)), 0);
}

TEST(AvatarKernels, RootMotionMovesTheAvatarInItsOwnSpace)
{
    const float h = std::sqrt(0.5f);
    struct Case
    {
        bool human;
        float bodyScale;
        float4 expectedT;
    } const cases[] = {{false, 3, {0, 0, -2, 0}}, {true, 3, {0, 0, -6, 0}}};
    for (const Case& c : cases)
    {
        HumanAvatar a(c.human, true);
        a.humanoid.human->bodyScale = c.bodyScale;
        a.state->m_AvatarX = xform{float4{0, 0, 0, 0}, float4{0, h, 0, h}, float4{2, 2, 2, 1}};
        a.Motion().m_DT = 0.5f;
        a.Motion().m_Velocity = {2, 0, 0, 0};
        a.Motion().m_AngularVelocity = {0, std::numbers::pi_v<float>, 0, 0};
        ApplyRootMotionToAvatarX(*a.avatar, *a.input, *a.output, *a.state, *a.scratch);
        ExpectNear(a.state->m_AvatarX.t, c.expectedT);
        ExpectNear(a.state->m_AvatarX.q, {0, 1, 0, 0});
        ExpectNear(a.state->m_AvatarX.s, {2, 2, 2, 1});
    }
    const xform delta = MakeRootMotionDeltaX(
        []
        {
            MotionOutput m;
            m.m_DT = 2;
            m.m_Velocity = {1, 2, 3, 0};
            return m;
        }());
    ExpectNear(delta.t, {2, 4, 6, 0});
    ExpectNear(delta.q, {0, 0, 0, 1});
}

struct PivotCase
{
    float dt, leftSpeed, rightSpeed;
    float weight;
    float4 pivot;
};

TEST(AvatarKernels, FeetPivotMovesTowardTheSlowerFoot)
{
    const PivotCase cases[] = {
        {0, 3, 1, 0.5f, {0, 0, 0, 0}},       // no time: no speeds, halfway
        {1, 0.3f, 0.3f, 0.5f, {0, 0, 1, 0}}, // equal speeds: halfway
        {1, 0.6f, 0, 1, {0.1f, 0, 1, 0}},    // the left foot moves: the right one is the pivot
    };
    for (const PivotCase& c : cases)
    {
        SCOPED_TRACE(c.leftSpeed);
        HumanAvatar a;
        a.Pose().m_GoalArray[0].m_X.t = {-0.1f, 0, 0, 0};
        a.Pose().m_GoalArray[1].m_X.t = {0.1f, 0, 0, 0};
        a.Motion().m_DT = c.dt;
        a.Motion().m_Velocity = {0, 0, 1, 0};
        a.Motion().m_PivotFactor = 1;
        a.Motion().m_LeftFootX.t = {0, 0, c.leftSpeed * c.dt, 0};
        a.Motion().m_RightFootX.t = {0, 0, c.rightSpeed * c.dt, 0};
        a.state->m_FirstEval = c.dt == 0 ? false : true;
        ComputeAvatarXAndFeetPivot(*a.avatar, *a.input, *a.state, *a.scratch, *a.output);
        EXPECT_EQ(a.state->m_PivotWeight, c.weight);
        ExpectNear(a.state->m_Pivot, c.pivot);
        if (c.dt == 0)
            ExpectNear(a.Motion().m_Velocity, {0, 0, 0, 0});
        else
            ExpectNear(a.scratch->m_PredictedAvatarX.t, {0, 0, 1, 0});
    }
}

TEST(AvatarKernels, PivotCorrectionKeepsThePlantedPivotInPlace)
{
    HumanAvatar a;
    a.Pose().m_GoalArray[0].m_X.t = {-0.1f, 0, 0, 0};
    a.Pose().m_GoalArray[1].m_X.t = {0.1f, 0, 0, 0};
    a.state->m_FirstEval = false;
    a.state->m_Pivot = {0.05f, 7, 0, 0};
    a.Motion().m_DT = 0.5f;
    a.Motion().m_Velocity = {0, 0, 2, 0};
    a.Motion().m_PivotFactor = 1;
    ComputeAvatarXAndFeetPivot(*a.avatar, *a.input, *a.state, *a.scratch, *a.output);
    // The avatar would have gone to z 1; the slide back to the stored pivot is horizontal only.
    ExpectNear(a.Motion().m_Velocity, {0.1f, 0, 0, 0});
    ExpectNear(a.scratch->m_PredictedAvatarX.t, {0.05f, 0, 0, 0});
    ExpectNear(a.state->m_Pivot, {0.05f, 0, 0, 0});
}

// The left foot goal PrepareFootGoals leaves, the stored foot 'away' behind the unstabilised goal.
float4 StabilisedLeftFoot(float footSpeed, float away, float spacing = 0, float4* unstabilised = nullptr)
{
    HumanAvatar a;
    a.humanoid.human->feetSpacing = spacing;
    a.input->m_GoalsOnFeet = true;
    a.input->m_DeltaTime = 1;
    a.Pose().m_GoalArray[0].m_X.t = {-0.1f, 0.05f, 0.2f, 0};
    a.Motion().m_LeftFootSpeedT = footSpeed;
    const human::HumanPose start = a.Pose();
    PrepareFootGoals(*a.avatar, *a.input, *a.output, *a.state, *a.scratch, true);
    EXPECT_EQ(a.Pose().m_GoalArray[0].m_WeightT, 1.0f);
    EXPECT_EQ(a.Pose().m_GoalArray[2].m_WeightT, 0.0f);
    const xform raw = a.Pose().m_GoalArray[0].m_X;
    if (unstabilised != nullptr)
        *unstabilised = raw.t;
    if (away == 0)
        return raw.t;

    *a.output->m_HumanPose = start;
    a.input->m_StabilizeFeet = true;
    a.state->m_FirstEval = false;
    a.state->m_LeftFootX = xform{raw.t - float4{away, 0, 0, 0}, raw.q, float4{1, 1, 1, 1}};
    PrepareFootGoals(*a.avatar, *a.input, *a.output, *a.state, *a.scratch, true);
    ExpectNear(a.state->m_LeftFootX.t, a.Pose().m_GoalArray[0].m_X.t);
    return a.Pose().m_GoalArray[0].m_X.t - raw.t + float4{away, 0, 0, 0};
}

TEST(AvatarKernels, FootStabilisationLimitsTheSlideBySpeed)
{
    struct Case
    {
        float footSpeed, away, moved;
    } const cases[] = {
        {0.05f, 1, 0},                 // too slow to count: the foot stays
        {0.1f, 1, 0},                  // at the threshold too
        {0.6f, 1, 0.6f}, {1.5f, 1, 1}, // fast: allowed 3, the whole way
        {1.5f, 5, 3},                  // twice its speed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.footSpeed);
        const float4 moved = StabilisedLeftFoot(c.footSpeed, c.away);
        EXPECT_NEAR(moved.x, c.moved, 1e-4f);
        EXPECT_NEAR(moved.y, 0, 1e-4f);
    }
}

TEST(AvatarKernels, FeetSpacingMovesTheLeftGoalSidewaysWithinTheGround)
{
    float4 plain, spaced;
    StabilisedLeftFoot(0, 0, 0, &plain);
    StabilisedLeftFoot(0, 0, 0.1f, &spaced);
    const float4 offset = spaced - plain;
    EXPECT_NEAR(offset.y, 0, 1e-6f);
    EXPECT_GT(math::Length3(offset), 0.0f);
    EXPECT_LE(math::Length3(offset), 0.1f + 1e-6f);
}

TEST(AvatarKernels, IKPassKeepsTheFeetAndClearsTheWeights)
{
    HumanAvatar a;
    a.Pose().m_RootX.t = {0, 0, 2, 0};
    a.Pose().m_GoalArray[1].m_X.t = {0.3f, 0, 0, 0};
    a.Pose().m_GoalArray[3].m_HintWeightT = 0;
    a.Pose().m_LookAtWeight = {0, 0, 0, 0};
    RunHumanIKPass(*a.avatar, *a.input, *a.output, *a.state, *a.scratch, true);
    ExpectNear(a.scratch->m_LocalPose->m_X[0].t, {0, 0, 2, 0});
    ExpectNear(a.state->m_RightFootX.t, {0.3f, 0, 0, 0});
    // Hints come from the global pose of the root-placed skeleton: they lie near it.
    EXPECT_GT(a.Pose().m_GoalArray[0].m_HintT.z, 1.0f);
}

TEST(AvatarKernels, HumanPoseLandsInTheAvatarPoseUnderTheAvatarsPlacement)
{
    HumanAvatar a;
    const skeleton::SkeletonPose& defaults = *a.humanoid.human->defaultPose;
    skeleton::CopySkeletonPose(defaults, *a.scratch->m_LocalPose);
    const xform world{float4{1, 0, 2, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}};
    a.scratch->m_LocalPose->m_X[0] = world;
    a.state->m_AvatarX = xform{float4{4, 0, 0, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}};
    WriteHumanPoseToAvatarPose(*a.avatar, *a.input, *a.output, *a.state, *a.scratch);
    const skeleton::SkeletonPose& pose = *a.output->m_SkeletonPose;
    ExpectNear(pose.m_X[0].t, {4, 0, 0, 0});
    // The hips keep their world placement: the human root's, not the avatar's.
    ExpectNear(math::XformMul(pose.m_X[0], pose.m_X[1]).t, math::XformMul(world, defaults.m_X[1]).t);
    ExpectNear(pose.m_X[2].t, defaults.m_X[2].t);
}

TEST(AvatarKernels, RerootKeepsTheRootBonePlacedAndAOneNodeChainOnlyResets)
{
    kinetratests::CountingAllocator allocator;
    kinetratests::SkeletonBlob skeleton = kinetratests::BuildSkeleton({-1, 0, 1});
    skeleton::SkeletonPose* defaults = skeleton::CreateSkeletonPose(*skeleton, allocator);
    AvatarConstant* avatar = BuildAvatarConstant(skeleton.get(), defaults, defaults, nullptr, skeleton.get(), 2,
                                                 math::XformIdentity(), allocator);
    ValueArrayConstant* constant = CreateValueArrayConstant(kPositionType, 2, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_PositionValues[0] = {0, 1, 0, 0};
    values->m_PositionValues[1] = {0, 0, 1, 0};
    const AvatarBindingIndex bindings[3] = {{-1, -1, -1}, {0, -1, -1}, {1, -1, -1}};
    skeleton::SkeletonPose* local = skeleton::CreateSkeletonPose(*skeleton, allocator);
    skeleton::SkeletonPose* global = skeleton::CreateSkeletonPose(*skeleton, allocator);
    RerootRootChain(*avatar, bindings, xform{float4{5, 0, 0, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}}, *values,
                    *local, *global);
    ExpectNear(values->m_PositionValues[0], {0, 1, 0, 0});
    ExpectNear(values->m_PositionValues[1], {-5, 0, 1, 0});
    ExpectNear(local->m_X[0].t, {0, 0, 0, 0});
    ReleaseAvatarConstant(avatar, allocator);

    kinetratests::SkeletonBlob one = kinetratests::BuildSkeleton({-1}, {skeleton->m_ID[0]});
    avatar = BuildAvatarConstant(skeleton.get(), defaults, defaults, nullptr, one.get(), 0, math::XformIdentity(),
                                 allocator);
    const AvatarBindingIndex rootBound[3] = {{0, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    values->m_PositionValues[0] = {3, 3, 3, 0};
    RerootRootChain(*avatar, rootBound, xform{float4{5, 0, 0, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}}, *values,
                    *local, *global);
    ExpectNear(values->m_PositionValues[0], {3, 3, 3, 0});
    ExpectNear(local->m_X[0].t, {0, 0, 0, 0});

    ReleaseAvatarConstant(avatar, allocator);
    for (skeleton::SkeletonPose* pose : {defaults, local, global})
        skeleton::DestroySkeletonPose(pose, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}
} // namespace avatartests
