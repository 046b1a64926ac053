#include "Runtime/Animation/StateMachineMessageDispatcher.h"

#include <algorithm>
#include <bit>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"

namespace
{
// TessalyEngine.AnimatorStateInfo as scripts receive it.
struct ManagedStateInfo
{
    uint32_t m_NameID;
    uint32_t m_PathID;
    uint32_t m_FullPathID;
    float m_NormalizedTime;
    float m_Length;
    float m_Speed;
    float m_SpeedModifier;
    uint32_t m_TagID;
    int32_t m_Loop;
};

// The script method cache slot of a message, or -1 for a code that is none.
int32_t MessageSlot(uint32_t message)
{
    if (message == 0 || !std::has_single_bit(message) || message > 64)
        return -1;
    return kFirstAnimationStateSlot + std::countr_zero(message);
}

// The run of the behaviour index table the key owns: the first key not below it, when equal.
const StateMachineBehaviourRange* FindRange(const StateMachineBehaviourDescription& description, uint32_t id,
                                            int32_t layer)
{
    const auto less = [](const StateMachineBehaviourKey& a, const StateMachineBehaviourKey& b)
    { return a.m_ID != b.m_ID ? a.m_ID < b.m_ID : a.m_Layer < b.m_Layer; };
    const std::vector<StateMachineBehaviourKey>& keys = description.m_Keys;
    const auto found = std::lower_bound(keys.begin(), keys.end(), StateMachineBehaviourKey{id, layer}, less);
    if (found == keys.end() || found->m_ID != id || found->m_Layer != layer)
        return nullptr;
    const size_t index = size_t(found - keys.begin());
    return index < description.m_Ranges.size() ? &description.m_Ranges[index] : nullptr;
}
} // namespace

bool StateMachineMessageDispatcher::IsSenderAlive() const
{
    return m_Sender.IsValid();
}

bool StateMachineMessageDispatcher::SendStateMessage(const AnimatorStateRecord& state, int32_t layer, uint32_t message)
{
    ManagedStateInfo info{state.m_NameID,         state.m_PathID, state.m_FullPathID,
                          state.m_NormalizedTime, state.m_Length, state.m_Speed,
                          state.m_SpeedModifier,  state.m_TagID,  state.m_Loop ? 1 : 0};
    return Dispatch(state.m_FullPathID, layer, message, &info);
}

bool StateMachineMessageDispatcher::SendStateMachineMessage(uint32_t pathID, int32_t layer, uint32_t message)
{
    return Dispatch(pathID, layer, message, nullptr);
}

// The animator, the state's record and the layer, or the animator and the state machine's id; the
// playable's handle goes last when the method takes it.
bool StateMachineMessageDispatcher::Dispatch(uint32_t id, int32_t layer, uint32_t message, void* scriptStateInfo)
{
    const RuntimeAnimatorController* controller = m_Sender.GetAnimatorController();
    const StateMachineBehaviourDescription* description =
        controller != nullptr ? controller->GetBehaviourDescription() : nullptr;
    if (m_Animator == nullptr || description == nullptr)
        return false;
    const StateMachineBehaviourRange* range = FindRange(*description, id, layer);
    if (range == nullptr)
        return false;
    bool handled = false;
    for (uint32_t i = range->m_Start; i < range->m_Start + range->m_Count; ++i)
    {
        // A behaviour may tear the animator down.
        if (!IsSenderAlive())
            return handled;
        const std::vector<int32_t>& behaviours = m_Sender.GetStateMachineBehaviours();
        if (i >= description->m_Indices.size() || description->m_Indices[i] >= behaviours.size())
            continue;
        auto* behaviour =
            dynamic_cast<PravixBehaviour*>(ResolvePPtrInstanceID(behaviours[description->m_Indices[i]], false));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled())
            continue;
        const int32_t slot = MessageSlot(message);
        if (slot < 0)
        {
            const std::string text = FormatToString("Unknow Message ID: %x", message);
            ReportMessage(text.c_str(), 0, __FILE__, __LINE__, kLogScriptingWarning, m_Animator->GetInstanceID());
            continue;
        }
        const ManagedMethodHandle* methods = behaviour->GetMethods();
        const ManagedMethodHandle method = methods != nullptr ? methods[slot] : ManagedMethodHandle();
        if (!method)
            continue;
        // The finders accept any other count unchecked; such a method cannot take these arguments.
        const int32_t parameters = ManagedMethodParameterCount(method);
        const int32_t plain = scriptStateInfo != nullptr ? 3 : 2;
        if (parameters != plain && parameters != plain + 1)
            continue;
        ManagedInvocation call(behaviour->GetInstance(), method);
        call.AddObject(GetOrCreateManagedWrapper(m_Animator));
        if (scriptStateInfo != nullptr)
        {
            call.AddStruct(scriptStateInfo);
            call.AddInt(layer);
        }
        else
            call.AddInt(static_cast<int32_t>(id));
        PlayableHandle handle = m_Node != nullptr ? m_Node->GetHandle() : PlayableHandle::Null();
        if (parameters == plain + 1)
            call.AddStruct(&handle);
        call.contextInstanceID = behaviour->GetInstanceID();
        ManagedObjectPtr exception = nullptr;
        call.Invoke(&exception);
        handled = handled || exception == nullptr;
    }
    return handled;
}
