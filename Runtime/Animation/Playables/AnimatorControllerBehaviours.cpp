#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"

namespace
{
// The copies an animator makes of a controller's behaviours are neither saved nor shown.
constexpr uint32_t kBehaviourCopyHideFlags = 61;

// A behaviour whose script says so serves every animator of the controller as the asset itself.
bool IsShared(const Object& behaviour)
{
    const auto* script = dynamic_cast<const PravixBehaviour*>(&behaviour);
    return script != nullptr && script->GetScriptCache() != nullptr &&
           script->GetScriptCache()->IsSharedBetweenAnimators();
}
} // namespace

bool AnimatorControllerPlayable::CreateStateMachineBehaviours(Animator& animator)
{
    if (!IsValid() || !m_Behaviours.empty())
        return true;
    for (int32_t id : m_Controller->GetBehaviourInstanceIDs())
    {
        Object* behaviour = ResolvePPtrInstanceID(id, false);
        if (behaviour == nullptr || IsShared(*behaviour))
        {
            m_Behaviours.push_back(id);
            continue;
        }
        Object* copy = CloneObject(*behaviour);
        auto* script = dynamic_cast<PravixBehaviour*>(copy);
        if (copy != nullptr)
            copy->SetHideFlags(kBehaviourCopyHideFlags);
        m_Behaviours.push_back(script != nullptr && script->GetScriptCache() != nullptr &&
                                       script->GetScriptCache()->IsStateMachine()
                                   ? copy->GetInstanceID()
                                   : 0);
    }
    m_Dispatcher.Bind(&animator, this);
    return !m_Behaviours.empty() || AnimationPlayable::CreateStateMachineBehaviours(animator);
}

bool AnimatorControllerPlayable::SenderWantsStateMachineMessages() const
{
    return !m_Behaviours.empty() && m_Dispatcher.GetAnimator() != nullptr && CurrentThreadIsMainThread();
}

void AnimatorControllerPlayable::SendStateMachineMessage(uint32_t pathID, int32_t layer, uint32_t message)
{
    m_Dispatcher.SendStateMachineMessage(pathID, layer, message);
}

void AnimatorControllerPlayable::DestroyStateMachineBehaviours()
{
    for (int32_t id : m_Behaviours)
        if (Object* behaviour = ResolvePPtrInstanceID(id, false); behaviour != nullptr && !IsShared(*behaviour))
            DestroyObjectChecked(behaviour, false);
    m_Behaviours.clear();
}
