#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"

namespace
{
// Each message of the bits, lowest first, to the behaviours of the layer's state.
bool SendToState(AnimatorControllerPlayable& playable, int32_t layer, uint32_t state, uint32_t bits,
                 const Animator& animator)
{
    AnimatorStateRecord record;
    if (bits == 0 || !playable.GetStateInfo(layer, static_cast<int32_t>(state), record))
        return false;
    bool handled = false;
    for (uint32_t message = 1; message <= bits && animator.IsBound(); message <<= 1)
        if ((bits & message) != 0)
            handled = playable.GetMessageDispatcher().SendStateMessage(record, layer, message) || handled;
    return handled;
}
} // namespace

bool Animator::SendStateMachineMessage(uint32_t mask)
{
    if (!m_GraphOutput.IsValid() || !m_HasStateMachineBehaviours)
        return false;
    bool handled = false;
    // Scripts may change the animator meanwhile.
    const std::vector<AnimatorControllerPlayable*> playables = m_ControllerPlayables;
    for (AnimatorControllerPlayable* playable : playables)
    {
        const kinetra::ControllerConstant* constant = playable->GetControllerConstant();
        const kinetra::ControllerMemory* memory = playable->GetControllerMemory();
        if (constant == nullptr || !playable->GetMessageDispatcher().IsSenderAlive() || memory == nullptr ||
            memory->m_FirstEval == kinetra::kNotEvaluated || !IsBound())
            continue;
        for (uint32_t s = 0; s < constant->m_StateMachineCount; ++s)
        {
            const kinetra::StateMachineOutput* due = playable->GetStateMachineOutput(s);
            if (due == nullptr)
                continue;
            const kinetra::StateMachineMemory& machine = *memory->m_StateMachineMemory[s];
            for (uint32_t l = 0; l < constant->m_LayerCount; ++l)
            {
                if (constant->m_LayerArray[l]->m_StateMachineIndex != s)
                    continue;
                // Leaving a state: the state left gets the first mask, the one now current the second.
                const bool leaving = (due->m_CurrentMessageMask & kinetra::kStateExit) != 0;
                const uint32_t first = leaving ? machine.m_ExitStateIndex : machine.m_CurrentStateIndex;
                const uint32_t second = leaving ? machine.m_CurrentStateIndex : machine.m_NextStateIndex;
                const int32_t layer = static_cast<int32_t>(l);
                handled = SendToState(*playable, layer, first, mask & due->m_CurrentMessageMask, *this) || handled;
                if (!IsBound())
                    return handled;
                handled = SendToState(*playable, layer, second, mask & due->m_NextMessageMask, *this) || handled;
                if (!IsBound())
                    return handled;
            }
        }
    }
    return handled;
}

void Animator::MarkStateMachineMessagesSent()
{
    for (AnimatorControllerPlayable* playable : m_ControllerPlayables)
        playable->MarkMessagesSent();
}
