#pragma once
#include <cstdint>

class Animator;
class AnimatorControllerPlayable;
struct AnimatorStateRecord;

// Delivers a controller playable's state-machine-behaviour messages to the scripts of the states (and
// state machines) they are due for. Bound to an animator when the animator makes the behaviours. Main
// thread.
class StateMachineMessageDispatcher
{
public:
    explicit StateMachineMessageDispatcher(AnimatorControllerPlayable& sender) : m_Sender(sender) {}

    void Bind(Animator* animator, AnimatorControllerPlayable* node)
    {
        m_Animator = animator;
        m_Node = node;
    }
    Animator* GetAnimator() const { return m_Animator; }

    // One message (a single bit: enter 1, exit 2, update 4, move 8, IK 16) to the behaviours of the
    // layer's state; whether any ran without raising.
    bool SendStateMessage(const AnimatorStateRecord& state, int32_t layer, uint32_t message);
    // State-machine enter 32 or exit 64 to the behaviours of the layer's state machine.
    bool SendStateMachineMessage(uint32_t pathID, int32_t layer, uint32_t message);
    bool IsSenderAlive() const;

private:
    // With a state's record (in the scripts' layout) a state message, without one a state-machine
    // message, whose id is then its argument.
    bool Dispatch(uint32_t id, int32_t layer, uint32_t message, void* scriptStateInfo);

    AnimatorControllerPlayable& m_Sender;
    Animator* m_Animator = nullptr;
    AnimatorControllerPlayable* m_Node = nullptr;
};
