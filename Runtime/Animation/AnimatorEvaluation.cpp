#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/AvatarTransformBindings.h"
#include "Runtime/Animation/Director/StageEntry.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Transform/Transform.h"

namespace
{
bool StaysBound(const Tessaly::Component& animator)
{
    return static_cast<const Animator&>(animator).IsBound();
}

AnimationPlayable* EvaluatedNode(const Animator& animator)
{
    if (AnimatorControllerPlayable* owned = animator.GetOwnedControllerPlayable())
        return owned;
    const PlayableHandle output = animator.GetGraphOutput();
    return output.IsValid() ? static_cast<AnimationPlayable*>(output.record->node) : nullptr;
}
} // namespace

void Animator::EvaluateJob()
{
    AnimationPlayable* node = EvaluatedNode(*this);
    if (!IsBound() || node == nullptr)
        return;
    m_RootMotion = AnimatorRootMotion{};
    kinetra::PoseEvalOutput pose = PoseView(m_AvatarData);
    // The controller rebuilt its graph: its new nodes take the constant and the poses first.
    if (node->GetRebindWalk())
        BindEvaluationTree(*node, m_EvaluationConstant);
    if (node->GetPoseCapture())
        node->CapturePoses(m_EvaluationConstant, pose);
    EvaluationInput input;
    input.m_AvatarInput = m_AvatarData.m_FrameInput;
    EvaluationOutput output{&pose, 0};
    PrepareEvaluationOutput(m_EvaluationConstant, input, output);
    node->ProcessAnimation(m_EvaluationConstant, input, output);
    FinishEvaluationOutput(m_EvaluationConstant, input, output);
    ComputeRootMotion();
    if ((m_Activity & kEventsActive) == 0 && m_GraphOutput.IsValid())
        static_cast<AnimationPlayable*>(m_GraphOutput.record->node)->CollectAnimationEvents(m_PendingEvents, 1.0f);
}

void Animator::FireAnimationEvents()
{
    if ((m_Activity & kEventsActive) != 0)
        return;
    m_Activity |= kEventsActive;
    if (m_FireEvents && m_GraphOutput.IsValid())
    {
        // A handler may unbind the animator (a new controller): the rest of the frame's events go.
        for (size_t i = 0; i < m_PendingEvents.size() && IsBound(); ++i)
        {
            const AnimationEventRecord& record = m_PendingEvents[i];
            if (record.m_Clip != nullptr)
                record.m_Clip->FireAnimatorEvents(*this, record.m_Weight < 0, record.m_StartTime, record.m_EndTime,
                                                  &StaysBound);
        }
    }
    std::vector<AnimationEventRecord>().swap(m_PendingEvents);
    m_Activity &= ~kEventsActive;
}

void Animator::WriteBackJob()
{
    if (!IsBound() || !m_AvatarData.m_Scratch->m_WritePending)
        return;
    m_AvatarData.m_Scratch->m_WritePending = false;
    if (m_HasTransformHierarchy)
    {
        // The human pose places the bones, the root excepted.
        const kinetra::AvatarEvalOutput& output = *m_AvatarData.m_EvalOutput;
        if (HasHumanAvatar() && m_AvatarData.m_AvatarBindings != nullptr && output.m_SkeletonPose != nullptr)
            WriteSkeletonPoseToTransforms(*m_AvatarData.m_AvatarBindings, *output.m_SkeletonPose, 1);
        WriteTransformBindings(*m_GenericBindings, *output.m_Values, OwnTransform(*this));
    }
    else
        WriteSkeletonMatrixPose();
}

void Animator::FinishWriteBack(float frameDelta)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    m_Activity |= kWriteBackActive;
    if (IsBound())
        WriteFloatBindings(*m_GenericBindings, *m_AvatarData.m_EvalOutput->m_Values);
    // A float's target may have rebound the animator.
    if (IsBound())
        WritePPtrBindings(*m_GenericBindings, *m_AvatarData.m_EvalOutput->m_Values);
    if (Transform* root = OwnTransform(*this))
        root->SendPendingChanges();
    if (IsBound())
        m_AvatarData.m_PersistentState->m_FirstEval = m_AvatarData.m_PersistentState->m_FirstEval && frameDelta == 0;
    m_Activity &= ~kWriteBackActive;
}

bool Animator::SelectForEvaluation(bool forced, float delta)
{
    if (!m_GraphOutput.IsValid() || !(forced || GetEnabled()) || !EnsureBound())
        return false;
    kinetra::AvatarPersistentState& state = *m_AvatarData.m_PersistentState;
    if (!m_Visible && m_CullingMode == kAnimatorCullCompletely && !state.m_FirstEval)
        return false;
    m_AvatarData.m_FrameInput->m_DeltaTime = delta;
    m_AvatarData.m_FrameInput->m_LinearVelocityBlending = m_LinearVelocityBlending;
    // Last frame's skinning may still read the pose.
    WaitForJobGroup(m_JobFence);
    state.m_SkeletonPoseOutputReady = false;
    // An invisible animator keeps its first evaluation pending until time moves.
    if (!m_Visible)
        state.m_FirstEval = state.m_FirstEval && delta == 0;
    return true;
}

bool Animator::SelectForWriteBack(bool forced)
{
    if (!(forced || GetEnabled()) || !EnsureBound() || !m_Visible)
        return false;
    m_AvatarData.m_Scratch->m_WritePending = true;
    return true;
}

void Animator::ImmediateControllerUpdate(const FrameData& frame)
{
    if (m_ControllerPlayable == nullptr || !m_ControllerPlayable->IsValid() || !IsBound())
        return;
    m_ControllerPlayable->Update(frame, nullptr);
    BindEvaluationTree(*m_ControllerPlayable, m_EvaluationConstant);
}

void Animator::ManualUpdate(float delta)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    if (!m_GraphOutput.IsValid())
        Rebind();
    EnsureBound();
    if (!m_GraphOutput.IsValid())
        return;
    DirectorGraph graph;
    graph.timeUpdateMode = kDirectorTimeManual;
    AdvanceDirectorGraphTime(graph, delta, 1.0f);
    dynamic_array<StageEntry> entries(kMemTempAlloc);
    entries.push_back(StageEntry{&graph, this, 0, m_GraphOutput.record->node, 0});
    AnimatorUpdateStep(entries, true, true, true);
}
