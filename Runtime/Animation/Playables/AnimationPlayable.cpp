#include "Runtime/Animation/Playables/AnimationPlayable.h"

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"

AnimationPlayable::AnimationPlayable(PlayablePools& pools)
    : Playable(pools, kAnimationPlayableKind), m_NodePools(&pools)
{
}

bool AnimationPlayable::SetInputConnection(Playable* node, int index)
{
    const bool connected = Playable::SetInputConnection(node, index);
    m_RebindNeeded = true;
    return connected;
}

ManagedClassHandle AnimationPlayable::GetManagedClass() const
{
    return GetAnimationManagedTypeTable().animationPlayable;
}

bool AnimationPlayable::IsInstanceOfClass(ManagedClassHandle klass) const
{
    if (klass != nullptr && (klass == GetManagedClass() || klass == GetAnimationManagedTypeTable().animationPlayable))
        return true;
    return Playable::IsInstanceOfClass(klass);
}

void AnimationPlayable::ReleaseResources()
{
    m_Bound = false;
    Playable::ReleaseResources();
}

AnimationPlayable* AnimationPlayable::GetAnimationInput(int index) const
{
    if (index < 0 || index >= GetInputCount())
        return nullptr;
    Playable* node = GetInput(index).m_Node;
    while (node != nullptr && node->GetKind() != kAnimationPlayableKind)
        node = node->GetInputCount() > 0 ? node->GetInput(0).m_Node : nullptr;
    return static_cast<AnimationPlayable*>(node);
}

void AnimationPlayable::SetEvaluationConstant(const EvaluationConstant&)
{
    m_Bound = true;
}

void AnimationPlayable::ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                         EvaluationOutput& output)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->ProcessAnimation(constant, input, output);
}

void AnimationPlayable::GetAnimationClips(std::vector<AnimationClip*>& clips)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->GetAnimationClips(clips);
}

void AnimationPlayable::AddObjectUsers(UserList& users)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->AddObjectUsers(users);
}

void AnimationPlayable::GetAnimatorControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->GetAnimatorControllerPlayables(playables);
}

void AnimationPlayable::CapturePoses(const EvaluationConstant& constant, kinetra::PoseEvalOutput& output)
{
    m_RebindNeeded = false;
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->CapturePoses(constant, output);
}

void AnimationPlayable::CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->CollectAnimationEvents(events, weight * GetInputWeight(i));
}

void AnimationPlayable::ClearBindings()
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->ClearBindings();
}

bool AnimationPlayable::CreateStateMachineBehaviours(Animator& animator)
{
    bool any = false;
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            any = node->CreateStateMachineBehaviours(animator) || any;
    return any;
}

void AnimationPlayable::DestroyStateMachineBehaviours()
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->DestroyStateMachineBehaviours();
}

bool AnimationPlayable::NeedsRebind() const
{
    bool needed = m_RebindNeeded;
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            needed = node->NeedsRebind() || needed;
    return needed;
}

bool AnimationPlayable::HasRootMotion() const
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i); node != nullptr && node->HasRootMotion())
            return true;
    return false;
}

void AnimationPlayable::DestroyTree(kinetra::memory::Allocator& allocator)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i))
            node->DestroyTree(allocator);
    DestroySelf(allocator);
}

void AnimationPlayable::DestroySelf(kinetra::memory::Allocator& allocator)
{
    this->~AnimationPlayable();
    allocator.Deallocate(this);
}

void BindEvaluationTree(AnimationPlayable& node, const EvaluationConstant& constant)
{
    node.SetEvaluationConstant(constant);
    for (int i = 0; i < node.GetInputCount(); ++i)
        if (AnimationPlayable* input = node.GetAnimationInput(i))
            BindEvaluationTree(*input, constant);
}

void ReleaseEvaluationTree(AnimationPlayable& node)
{
    for (int i = 0; i < node.GetInputCount(); ++i)
        if (AnimationPlayable* input = node.GetAnimationInput(i))
            ReleaseEvaluationTree(*input);
    node.ReleaseResources();
}

void ClearEvaluationPose(const EvaluationConstant& constant, kinetra::PoseEvalOutput& pose)
{
    if (pose.m_ValueMask != nullptr)
        kinetra::ClearValueArrayMask(*pose.m_ValueMask);
    if ((constant.m_RootMotion || constant.m_Human) && pose.m_MotionOutput != nullptr)
        kinetra::InitMotionOutput(*pose.m_MotionOutput);
    if (!constant.m_Human)
        return;
    for (kinetra::human::HumanPose* human : {pose.m_HumanPose, pose.m_SecondHumanPose})
        if (human != nullptr)
            kinetra::human::ResetHumanPose(*human);
}

void PrepareEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput&, EvaluationOutput& output)
{
    ClearEvaluationPose(constant, *output.m_Pose);
}

void FinishEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input, EvaluationOutput& output)
{
    kinetra::PoseEvalOutput& pose = *output.m_Pose;
    kinetra::InvertValueArrayMask(*pose.m_ValueMask);
    if (constant.m_DefaultValues != nullptr)
        kinetra::CopyMasked(*constant.m_DefaultValues, *pose.m_Values, *pose.m_ValueMask);
    if (!(constant.m_RootMotion || constant.m_Human) || pose.m_MotionOutput == nullptr)
        return;
    kinetra::MotionOutput& motion = *pose.m_MotionOutput;
    const kinetra::AvatarFrameInput* avatar = input.m_AvatarInput;
    motion.m_DT = avatar != nullptr ? avatar->m_DeltaTime : 0;
    if (avatar != nullptr && avatar->m_LinearVelocityBlending)
        return;
    const float scale = motion.m_DT == 0 ? 0 : 1 / motion.m_DT;
    motion.m_Velocity = motion.m_Velocity * scale;
    motion.m_AngularVelocity = motion.m_AngularVelocity * scale;
}

namespace
{
void ClearRebindNeeded(Playable* node)
{
    if (node != nullptr && node->GetKind() == kAnimationPlayableKind)
        static_cast<AnimationPlayable*>(node)->ClearRebindNeeded();
}
} // namespace

void ConnectWithoutRebind(Playable* source, Playable* target, int sourcePort, int targetPort)
{
    Playable::Connect(source, target, sourcePort, targetPort);
    ClearRebindNeeded(source);
    ClearRebindNeeded(target);
}

void DisconnectWithoutRebind(Playable* target, int input)
{
    Playable* source =
        target != nullptr && input >= 0 && input < target->GetInputCount() ? target->GetInput(input).m_Node : nullptr;
    Playable::Disconnect(target, input);
    ClearRebindNeeded(source);
    ClearRebindNeeded(target);
}
