#pragma once
#include <cstdint>

#include "managed/engine/AnimationPlayable.h"
#include "managed/engine/Animator.h"
#include "managed/engine/ScriptableObject.h"

namespace TessalyEngine
{
// TessalyEngine.StateMachineBehaviour: the base of the scripts an animator controller's states carry. The
// animator finds a message on the script's own class and its bases up to this one, so these empty forms are
// never called by it; a script declares the forms it wants.
class StateMachineBehaviour : public ScriptableObject
{
    PRAVIX_OBJECT(StateMachineBehaviour, ScriptableObject)
public:
    using ControllerPlayable = Experimental::Director::AnimatorControllerPlayable;

    StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator*, AnimatorStateInfo, int32_t) {}
    virtual void OnStateEnter(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    virtual void OnStateUpdate(Animator*, AnimatorStateInfo, int32_t) {}
    virtual void OnStateUpdate(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    virtual void OnStateExit(Animator*, AnimatorStateInfo, int32_t) {}
    virtual void OnStateExit(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    virtual void OnStateMove(Animator*, AnimatorStateInfo, int32_t) {}
    virtual void OnStateMove(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    virtual void OnStateIK(Animator*, AnimatorStateInfo, int32_t) {}
    virtual void OnStateIK(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    virtual void OnStateMachineEnter(Animator*, int32_t) {}
    virtual void OnStateMachineEnter(Animator*, int32_t, ControllerPlayable) {}
    virtual void OnStateMachineExit(Animator*, int32_t) {}
    virtual void OnStateMachineExit(Animator*, int32_t, ControllerPlayable) {}
};
} // namespace TessalyEngine
