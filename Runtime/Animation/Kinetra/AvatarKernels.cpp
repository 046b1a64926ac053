#include "Runtime/Animation/Kinetra/AvatarKernels.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Kinetra/LimbTwist.h"
#include "Runtime/Animation/Kinetra/LookAtAndGoals.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
using math::float4;
using math::xform;
using skeleton::SkeletonPose;

namespace
{
constexpr float kSlowLinearSpeed = 0.1f;
constexpr float kFastLinearSpeed = 1.0f;
constexpr float kSlowAngularSpeed = 0.17453292f;
constexpr float kFastAngularSpeed = 1.7453293f;

float HumanScale(const AvatarConstant& avatar)
{
    return IsHumanAvatar(avatar) ? avatar.m_HumanRig->bodyScale : 1.0f;
}

float4 Point(const xform& x, float4 p)
{
    return x.t + math::QuatRotate(x.q, x.s * p);
}

float4 Horizontal(float4 v)
{
    return float4{v.x, 0, v.z, 0};
}

float4 Reciprocal3(float4 s)
{
    auto r = [](float v) { return std::abs(v) < 1e-9f ? 1.0f : 1 / v; };
    return float4{r(s.x), r(s.y), r(s.z), 0};
}

// Each component's angle as twice the arctangent of its ratio to w, in w's positive hemisphere.
float4 RotationVector(float4 q)
{
    if (q.w < 0)
        q = float4{0, 0, 0, 0} - q;
    if (q.w == 0)
        return float4{0, 0, 0, 0};
    return float4{2 * std::atan(q.x / q.w), 2 * std::atan(q.y / q.w), 2 * std::atan(q.z / q.w), 0};
}

float4 QuaternionFromRotationVector(float4 v)
{
    return math::QuatNormalize(float4{std::tan(v.x / 2), std::tan(v.y / 2), std::tan(v.z / 2), 1});
}

// What the foot may cover this frame: none while the avatar and foot barely move, twice as much once
// they move fast.
float AllowedSpeed(float speed, float slow, float fast)
{
    if (speed <= slow)
        speed = 0;
    if (speed > fast)
        speed *= 2;
    return speed;
}

float LimitFactor(float allowed, float needed)
{
    return needed > 0 ? std::min(allowed, needed) / needed : 1.0f;
}

void ClearGoalWeights(human::HumanPose& pose)
{
    for (human::HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_WeightT = 0;
        goal.m_WeightR = 0;
        goal.m_HintWeightT = 0;
    }
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
}

void StabilizeFootGoal(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarEvalOutput& output,
                       AvatarPersistentState& state, const AvatarScratch& scratch, int32_t goalIndex, xform& stored,
                       float sign)
{
    const human::HumanConstant& human = *avatar.m_HumanRig;
    human::HumanGoal& goal = output.m_HumanPose->m_GoalArray[goalIndex];
    goal.m_WeightT = 1;
    goal.m_WeightR = 1;
    if (input.m_StabilizeFeet && !state.m_FirstEval)
    {
        const bool left = goalIndex == 0;
        const MotionOutput* motion = output.m_MotionOutput;
        const float footSpeedT = motion == nullptr ? 0 : left ? motion->m_LeftFootSpeedT : motion->m_RightFootSpeedT;
        const float footSpeedQ = motion == nullptr ? 0 : left ? motion->m_LeftFootSpeedQ : motion->m_RightFootSpeedQ;
        // Nothing may move in a frame that takes no time.
        const float rate = input.m_DeltaTime > 0 ? 1 / input.m_DeltaTime : 0;
        const float4 inverse = math::QuatConj(stored.q);

        float4 c = math::QuatRotate(inverse, goal.m_X.t - stored.t);
        const float avatarSpeed = math::Length3(scratch.m_PredictedAvatarX.t - state.m_AvatarX.t) * rate;
        const float allowedT = AllowedSpeed(avatarSpeed + footSpeedT, kSlowLinearSpeed, kFastLinearSpeed);
        c = c * (rate > 0 ? LimitFactor(allowedT, math::Length3(c) * rate) : 0.0f);

        float4 r = RotationVector(math::QuatMul(inverse, goal.m_X.q));
        const float4 avatarTurn =
            RotationVector(math::QuatMul(math::QuatConj(state.m_AvatarX.q), scratch.m_PredictedAvatarX.q));
        const float allowedQ =
            AllowedSpeed(math::Length3(avatarTurn) * rate + footSpeedQ, kSlowAngularSpeed, kFastAngularSpeed);
        r = r * (rate > 0 ? LimitFactor(allowedQ, math::Length3(r) * rate) : 0.0f);

        stored = xform{stored.t + math::QuatRotate(stored.q, c),
                       math::QuatNormalize(math::QuatMul(stored.q, QuaternionFromRotationVector(r))), stored.s};
        goal.m_X = stored;
    }
    const float k = sign * human.bodyScale * human.feetSpacing;
    goal.m_X.t = goal.m_X.t + Horizontal(math::QuatRotate(goal.m_X.q, float4{0, 0, k, 0})) * state.m_AvatarX.s;
}

xform GlobalOf(const skeleton::Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    xform x = local.m_X[node];
    for (int32_t parent = skeleton.m_Node[node].m_ParentId; parent >= 0; parent = skeleton.m_Node[parent].m_ParentId)
        x = math::XformMul(local.m_X[parent], x);
    return x;
}

// Local xforms root-first along the chain from node up to (not including) stop.
template <class Visit> void ForEachChainNode(const skeleton::Skeleton& chain, int32_t node, int32_t stop, Visit visit)
{
    int32_t path[64];
    int32_t count = 0;
    for (int32_t n = node; n != stop && n >= 0 && count < 64; n = chain.m_Node[n].m_ParentId)
        path[count++] = n;
    while (count > 0)
        visit(path[--count]);
}
} // namespace

xform MakeRootMotionDeltaX(const MotionOutput& motion)
{
    return xform{DeltaTranslationFromVelocity(motion), DeltaRotationFromAngularVelocity(motion), float4{1, 1, 1, 1}};
}

void ApplyRootMotionToAvatarX(const AvatarConstant& avatar, const AvatarFrameInput&, const AvatarEvalOutput& output,
                              AvatarPersistentState& state, AvatarScratch&)
{
    if (output.m_MotionOutput == nullptr)
        return;
    const MotionOutput& motion = *output.m_MotionOutput;
    const float4 d = DeltaTranslationFromVelocity(motion) * HumanScale(avatar) * state.m_AvatarX.s;
    state.m_AvatarX.t = state.m_AvatarX.t + math::QuatRotate(state.m_AvatarX.q, d);
    state.m_AvatarX.q = math::QuatMul(state.m_AvatarX.q, DeltaRotationFromAngularVelocity(motion));
}

void ComputeAvatarXAndFeetPivot(const AvatarConstant& avatar, const AvatarFrameInput& input,
                                AvatarPersistentState& state, AvatarScratch& scratch, AvatarEvalOutput& output)
{
    if (!IsHumanAvatar(avatar) || output.m_MotionOutput == nullptr || output.m_HumanPose == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    const human::HumanPose& pose = *output.m_HumanPose;
    const float dt = motion.m_DT;
    const float scale = HumanScale(avatar);
    float4 d = DeltaTranslationFromVelocity(motion);
    const float4 r = DeltaRotationFromAngularVelocity(motion);
    const float sL = dt == 0 ? 0 : math::Length3(motion.m_LeftFootX.t) / dt;
    const float sR = dt == 0 ? 0 : math::Length3(motion.m_RightFootX.t) / dt;

    const xform& avatarX = state.m_AvatarX;
    auto advanced = [&](float4 delta)
    {
        return xform{avatarX.t + math::QuatRotate(avatarX.q, delta * scale * avatarX.s), math::QuatMul(avatarX.q, r),
                     avatarX.s};
    };
    auto feet = [&](const xform& x, float4& left, float4& right)
    {
        left = Point(x, pose.m_GoalArray[0].m_X.t);
        right = Point(x, pose.m_GoalArray[1].m_X.t);
    };

    float4 left, right;
    if (!state.m_FirstEval)
    {
        feet(advanced(d), left, right);
        const float4 pivot = left + (right - left) * state.m_PivotWeight;
        const float4 slide = Horizontal(state.m_Pivot - pivot) * (input.m_PivotFactor * motion.m_PivotFactor);
        d = d + math::QuatRotate(math::QuatConj(avatarX.q), slide) * Reciprocal3(avatarX.s);
        motion.m_Velocity = dt == 0 ? float4{0, 0, 0, 0} : d * (1 / dt);
    }

    const float sum = sL + sR;
    const float w = sum > 0 ? std::clamp(sL / sum, 0.0f, 1.0f) : 0.5f;
    const float p = (sum > 0 ? w - 0.5f : 0.0f) * motion.m_PivotFactor + 0.5f;
    const xform predicted = advanced(d);
    feet(predicted, left, right);
    state.m_PivotWeight = p;
    state.m_Pivot = left + (right - left) * p;
    scratch.m_PredictedAvatarX = predicted;
}

void PrepareFootGoals(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarEvalOutput& output,
                      AvatarPersistentState& state, AvatarScratch& scratch, bool goalsFromOutput)
{
    if (!IsHumanAvatar(avatar) || output.m_HumanPose == nullptr || output.m_BaseHumanPose == nullptr ||
        scratch.m_LocalPose == nullptr)
        return;
    const human::HumanConstant& human = *avatar.m_HumanRig;
    human::HumanPose fresh;
    human::InitHumanPose(fresh);
    fresh.m_RootX = state.m_AvatarX;
    if (goalsFromOutput)
        human::CopyHumanPose(*output.m_BaseHumanPose, *output.m_HumanPose);
    else
        human::CopyHumanPose(fresh, *output.m_HumanPose);
    human::HumanPoseToSkeletonPose(human, *output.m_BaseHumanPose, goalsFromOutput ? nullptr : &fresh, state.m_AvatarX,
                                   *output.m_HumanPose, *scratch.m_LocalPose, *scratch.m_GlobalPose);
    ClearGoalWeights(*output.m_HumanPose);
    if (input.m_GoalsOnFeet)
    {
        StabilizeFootGoal(avatar, input, output, state, scratch, 0, state.m_LeftFootX, -1);
        StabilizeFootGoal(avatar, input, output, state, scratch, 1, state.m_RightFootX, 1);
    }
}

void RunHumanIKPass(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarEvalOutput& output,
                    AvatarPersistentState& state, AvatarScratch& scratch, bool updateHints)
{
    if (!IsHumanAvatar(avatar) || output.m_HumanPose == nullptr || scratch.m_LocalPose == nullptr)
        return;
    const human::HumanConstant& human = *avatar.m_HumanRig;
    human::HumanPose& pose = *output.m_HumanPose;
    bool needed = pose.m_LookAtWeight.x > 0 || pose.m_LookAtWeight.y > 0 || pose.m_LookAtWeight.z > 0 ||
                  pose.m_LookAtWeight.w > 0;
    for (const human::HumanGoal& goal : pose.m_GoalArray)
        needed = needed || goal.m_WeightT > 0 || goal.m_WeightR > 0 || goal.m_HintWeightT > 0;

    scratch.m_LocalPose->m_X[0] = pose.m_RootX;
    if (needed || updateHints)
    {
        skeleton::LocalToGlobalPose(*human.skeleton, *scratch.m_LocalPose, *scratch.m_GlobalPose);
        if (updateHints)
            for (int32_t g = 0; g < static_cast<int32_t>(human::kGoalCount); ++g)
            {
                const float4 hint = human::ComputeGoalHintPosition(human, *scratch.m_GlobalPose, g);
                pose.m_GoalArray[g].m_HintT = math::float3{hint.x, hint.y, hint.z};
            }
        if (needed)
            human::SolveLookAtAndGoals(human, pose, *scratch.m_LocalPose, *scratch.m_GlobalPose, *scratch.m_WorkPose);
    }
    state.m_LeftFootX = pose.m_GoalArray[0].m_X;
    state.m_RightFootX = pose.m_GoalArray[1].m_X;
    ClearGoalWeights(pose);
}

void WriteHumanPoseToAvatarPose(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarEvalOutput& output,
                                AvatarPersistentState& state, AvatarScratch& scratch)
{
    if (!IsHumanAvatar(avatar) || output.m_SkeletonPose == nullptr || scratch.m_LocalPose == nullptr ||
        avatar.m_AvatarSkeletonPose.IsNull() || avatar.m_HumanToAvatarCount == 0)
        return;
    const human::HumanConstant& human = *avatar.m_HumanRig;
    SkeletonPose& humanPose = *scratch.m_GlobalPose;
    skeleton::CopySkeletonPose(*scratch.m_LocalPose, humanPose);
    human::DistributeAllLimbTwists(human, humanPose, *scratch.m_WorkPose);

    SkeletonPose& avatarPose = *output.m_SkeletonPose;
    skeleton::CopySkeletonPose(*avatar.m_AvatarSkeletonPose, avatarPose);
    avatarPose.m_X[0] = state.m_AvatarX;

    // The human root stands for avatar node h: the hips are re-expressed under h's placement.
    const int32_t h = avatar.m_HumanToAvatarIndices[0];
    if (h >= 0 && humanPose.m_Count > 1)
    {
        const xform hips = math::XformMul(humanPose.m_X[0], humanPose.m_X[1]);
        const xform placement = GlobalOf(*avatar.m_AvatarSkeleton, avatarPose, h);
        humanPose.m_X[1] = math::XformMul(math::XformInvert(placement), hips);
        humanPose.m_X[0] = avatarPose.m_X[h];
    }
    for (uint32_t i = 0; i < avatar.m_HumanToAvatarCount && i < humanPose.m_Count; ++i)
    {
        const int32_t k = avatar.m_HumanToAvatarIndices[i];
        if (k >= 0 && static_cast<uint32_t>(k) < avatarPose.m_Count)
            avatarPose.m_X[k] = humanPose.m_X[i];
    }
}

void ChainPoseFromValues(const skeleton::Skeleton& chain, const SkeletonPose& defaultPose, const ValueArray& values,
                         const AvatarBindingIndex* bindings, const int32_t* chainToAvatar, SkeletonPose& local,
                         int32_t node, int32_t stop)
{
    ForEachChainNode(chain, node, stop,
                     [&](int32_t n)
                     {
                         const int32_t k = chainToAvatar[n];
                         const AvatarBindingIndex& b = bindings[k];
                         const xform& fallback = defaultPose.m_X[k];
                         xform& x = local.m_X[n];
                         x.t = b.m_Position == -1 ? fallback.t : values.m_PositionValues[b.m_Position];
                         x.q = b.m_Rotation == -1 ? fallback.q : values.m_QuaternionValues[b.m_Rotation];
                         x.s = b.m_Scale == -1 ? fallback.s : values.m_ScaleValues[b.m_Scale];
                     });
}

void ChainPoseToValues(const skeleton::Skeleton& chain, const SkeletonPose& local, ValueArray& values,
                       const AvatarBindingIndex* bindings, const int32_t* chainToAvatar, int32_t node, int32_t stop)
{
    ForEachChainNode(chain, node, stop,
                     [&](int32_t n)
                     {
                         const AvatarBindingIndex& b = bindings[chainToAvatar[n]];
                         const xform& x = local.m_X[n];
                         if (b.m_Position != -1)
                             values.m_PositionValues[b.m_Position] = x.t;
                         if (b.m_Rotation != -1)
                             values.m_QuaternionValues[b.m_Rotation] = x.q;
                         if (b.m_Scale != -1)
                             values.m_ScaleValues[b.m_Scale] = x.s;
                     });
}

void AvatarPoseToValues(const skeleton::Skeleton& skeleton, const SkeletonPose& pose,
                        const AvatarBindingIndex* bindings, ValueArray& values)
{
    for (uint32_t i = 0; i < skeleton.m_Count && i < pose.m_Count; ++i)
    {
        const AvatarBindingIndex& b = bindings[i];
        if (b.m_Position != -1)
            values.m_PositionValues[b.m_Position] = pose.m_X[i].t;
        if (b.m_Rotation != -1)
            values.m_QuaternionValues[b.m_Rotation] = pose.m_X[i].q;
        if (b.m_Scale != -1)
            values.m_ScaleValues[b.m_Scale] = pose.m_X[i].s;
    }
}

void RerootRootChain(const AvatarConstant& avatar, const AvatarBindingIndex* bindings, const xform& rootX,
                     ValueArray& values, SkeletonPose& local, SkeletonPose& global)
{
    const skeleton::Skeleton* chain = avatar.m_RootChainSkeleton.Get();
    if (chain == nullptr || chain->m_Count == 0 || avatar.m_RootChainToAvatarIndices.IsNull() ||
        avatar.m_AvatarSkeletonPose.IsNull())
        return;
    const int32_t* chainToAvatar = avatar.m_RootChainToAvatarIndices.Get();
    const int32_t n = static_cast<int32_t>(chain->m_Count);
    const int32_t t = n - 1;
    ChainPoseFromValues(*chain, *avatar.m_AvatarSkeletonPose, values, bindings, chainToAvatar, local, t, 0);
    skeleton::LocalToGlobalPose(*chain, local, global);
    local.m_X[0] = rootX;
    if (avatar.m_RootBoneIndex > 0 && n >= 2)
        skeleton::LocalToGlobalChain(*chain, local, global, n - 2, 0);
    if (t > 0)
        skeleton::GlobalToLocalChain(*chain, global, local, t, t);
    local.m_X[0] = math::XformIdentity();
    ChainPoseToValues(*chain, local, values, bindings, chainToAvatar, t, 0);
}
} // namespace kinetra
