#include <algorithm>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Kinetra/AvatarKernels.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

bool Animator::HasHumanAvatar() const
{
    return m_AvatarData.m_Bound && kinetra::IsHumanAvatar(*m_AvatarData.m_AvatarConstant);
}

int32_t Animator::GetLargestLayerCount() const
{
    int32_t largest = 0;
    for (const AnimatorControllerPlayable* playable : m_ControllerPlayables)
        largest = std::max(largest, playable->GetLayerCount());
    return largest;
}

bool Animator::HasIKPass(int32_t layer) const
{
    for (const AnimatorControllerPlayable* playable : m_ControllerPlayables)
        if (playable->GetLayerCount() > layer && playable->GetControllerConstant()->m_LayerArray[layer]->m_IKPass != 0)
            return true;
    return false;
}

void Animator::PrepareIKPass(bool firstPass, bool run)
{
    if (!IsBound())
        return;
    kinetra::AvatarScratch& scratch = *m_AvatarData.m_Scratch;
    scratch.m_UpdateGoalHints = firstPass;
    scratch.m_RunIK = run;
    scratch.m_WritePending = run;
}

void Animator::FootGoalJob()
{
    if (!IsBound())
        return;
    bool goalsFromOutput = true;
    if (!m_AvatarData.m_FrameInput->m_DisableHumanPose)
        for (const AnimatorControllerPlayable* playable : m_ControllerPlayables)
            goalsFromOutput = goalsFromOutput && playable->GetLayerCount() <= 1;
    kinetra::PrepareFootGoals(*m_AvatarData.m_AvatarConstant, *m_AvatarData.m_FrameInput, *m_AvatarData.m_EvalOutput,
                              *m_AvatarData.m_PersistentState, *m_AvatarData.m_Scratch, goalsFromOutput);
}

void Animator::IKJob()
{
    if (!IsBound() || !m_AvatarData.m_Scratch->m_RunIK)
        return;
    AnimatorAvatarData& data = m_AvatarData;
    kinetra::RunHumanIKPass(*data.m_AvatarConstant, *data.m_FrameInput, *data.m_EvalOutput, *data.m_PersistentState,
                            *data.m_Scratch, data.m_Scratch->m_UpdateGoalHints);
    kinetra::WriteHumanPoseToAvatarPose(*data.m_AvatarConstant, *data.m_FrameInput, *data.m_EvalOutput,
                                        *data.m_PersistentState, *data.m_Scratch);
}

void Animator::IKLayerCallbacks(int32_t layer)
{
    m_Activity |= kIKActive;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnAnimatorIK))
    {
        MessageData data;
        data.type = FindTypeByName("int");
        data.value = layer;
        gameObject->SendMessageToComponents(kOnAnimatorIK, &data);
    }
    const int32_t guard = SetObjectCallbackGuard(1);
    if (IsBound())
        SendStateMachineMessage(kinetra::kStateIK);
    SetObjectCallbackGuard(guard);
    m_Activity &= ~kIKActive;
}
