#include "Runtime/Animation/Kinetra/StateMachineEvaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinetra
{
namespace statemachineevaluationdetail
{
enum Side
{
    kCurrent = 0,
    kNext = 1,
};

constexpr int32_t kSnapshotInput = 2;

// One evaluation's view of its records.
struct Frame
{
    const StateMachineConstant& constant;
    const StateMachineInput& input;
    StateMachineOutput& output;
    StateMachineMemory& memory;
    StateMachineWorkspace& workspace;
    StateMachineGraph& graph;

    uint32_t MotionSets() const { return constant.m_MotionSetCount; }
    StateMachineNode* Mixer(uint32_t m) const { return output.m_Mixers[m]; }
    StateMachineNode* StateNode(uint32_t m, Side side) const { return graph.GetInput(Mixer(m), side); }
    uint32_t StateIndex(Side side) const
    {
        return side == kCurrent ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    }
    const StateConstant& State(Side side) const { return *constant.m_StateConstantArray[StateIndex(side)]; }
    float MotionSetWeight(uint32_t m) const
    {
        return input.m_MotionSetWeights != nullptr ? input.m_MotionSetWeights[m] : (m == 0 ? 1.0f : 0.0f);
    }
    // The parameter's slot when it exists with that type, else -1.
    int32_t ParameterSlot(uint32_t id, uint32_t type) const
    {
        if (id == 0)
            return -1;
        const int32_t found = FindValueIndex(workspace.m_ValueConstant, id);
        if (found < 0 || workspace.m_ValueConstant->m_ValueArray[found].m_Type != type)
            return -1;
        return static_cast<int32_t>(workspace.m_ValueConstant->m_ValueArray[found].m_Index);
    }
    uint32_t FirstMask() const { return input.m_FirstEval == kFirstEvaluation ? kEnterMessages : kUpdateMessages; }
};

int32_t CountActiveInputs(const Frame& f, uint32_t m, Side side)
{
    if (side == kCurrent && f.memory.m_InInterruptedTransition)
        return 1;
    StateMachineNode* node = f.StateNode(m, side);
    if (node == nullptr)
        return 0;
    int32_t active = 0;
    for (int32_t i = 0; i < f.graph.GetInputCount(node); ++i)
        active += f.graph.GetInputWeight(node, i) != 0;
    return active;
}

void SetStateMessage(const Frame& f, uint32_t mask, Side side)
{
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        StateMachineNode* node = f.StateNode(m, side);
        if (node == nullptr)
            continue;
        for (int32_t i = 0; i < f.graph.GetInputCount(node); ++i)
            if (StateMachineNode* clip = f.graph.GetInput(node, i))
                f.graph.SetMessageMask(clip, f.graph.GetInputWeight(node, i) > 0 ? mask : kNoStateMessageYet);
    }
}

AnimationClip* OverriddenClip(const Frame& f, AnimationClip* clip)
{
    const ClipOverrides* overrides = f.input.m_ClipOverrides;
    if (overrides == nullptr)
        return clip;
    const int32_t id = f.graph.GetClipInstanceID(clip);
    for (uint32_t i = 0; i < overrides->m_Count; ++i)
        if (overrides->m_Pairs[i].m_OriginalClipInstanceID == id)
            if (AnimationClip* replacement =
                    f.graph.ResolveClipReference(overrides->m_Pairs[i].m_OverrideClipInstanceID))
                return replacement;
    return clip;
}

void AssignStateClips(Frame& f, Side side)
{
    f.output.m_GraphChanged = true;
    const StateConstant& state = f.State(side);
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        const BlendTree* tree = StateBlendTree(state, m);
        StateMachineNode* node = f.StateNode(m, side);
        if (tree == nullptr || node == nullptr)
            continue;
        int32_t k = 0;
        for (const OffsetPtr<BlendNode>& leaf : tree->m_Nodes)
        {
            if (leaf->m_ClipIndex == kNotALeaf)
                continue;
            if (AnimationClip* clip = f.input.m_ClipTable[leaf->m_ClipIndex].m_Clip)
                f.graph.SetClip(f.graph.GetInput(node, k), OverriddenClip(f, clip));
            ++k;
        }
        for (; k < f.graph.GetInputCount(node) - 1; ++k)
            f.graph.SetClip(f.graph.GetInput(node, k), nullptr);
    }
}

float EvaluateStateMotion(Frame& f, Side side)
{
    const StateConstant& state = f.State(side);
    bool mirror = state.m_Mirror;
    if (const int32_t slot = f.ParameterSlot(state.m_MirrorParamID, kBoolType); slot >= 0)
        mirror = f.input.m_Values->m_BoolValues[slot];
    float cycleOffset = state.m_CycleOffset;
    if (const int32_t slot = f.ParameterSlot(state.m_CycleOffsetParamID, kFloatType); slot >= 0)
        cycleOffset = f.input.m_Values->m_FloatValues[slot];

    float duration = 0;
    BlendTreeWorkspaceSet& set = *f.workspace.m_BlendTreeSet;
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        StateMachineNode* node = f.StateNode(m, side);
        if (node != nullptr)
            for (int32_t i = 0; i < f.graph.GetInputCount(node); ++i)
                f.graph.SetInputWeight(node, i, 0);
        const BlendTree* tree = StateBlendTree(state, m);
        if (tree == nullptr || node == nullptr)
            continue;
        BlendParameters& parameters = *set.m_Inputs[m];
        parameters.m_Constant = f.workspace.m_ValueConstant;
        parameters.m_FloatValues = {f.input.m_Values->m_FloatValues.Get(), f.input.m_Values->m_FloatCount};
        BlendLeafList& leaves = *set.m_Outputs[m];
        EvaluateBlendTree(*tree, parameters, leaves, *set.m_Workspaces[m], f.input.m_ClipConstants);
        for (uint32_t l = 0; l < leaves.m_Count && leaves.m_Leaves[l].m_ClipIndex != kNotALeaf; ++l)
        {
            const BlendLeaf& leaf = leaves.m_Leaves[l];
            f.graph.SetInputWeight(node, leaf.m_LeafOrdinal, leaf.m_Weight);
            ClipMotionProperties motion;
            motion.m_TimeScale = state.m_Speed * leaf.m_Speed;
            motion.m_Mirror = (leaf.m_Mirror != 0) != mirror;
            motion.m_CycleOffset = std::clamp(cycleOffset, 0.0f, 1.0f) + leaf.m_CycleOffset + (mirror ? 0.5f : 0.0f);
            motion.m_StateIds[0] = state.m_NameID;
            motion.m_StateIds[1] = state.m_PathID;
            motion.m_StateIds[2] = state.m_FullPathID;
            motion.m_StateIds[3] = state.m_TagID;
            motion.m_ClipFlag = state.m_Loop;
            f.graph.SetClipMotion(f.graph.GetInput(node, leaf.m_LeafOrdinal), motion);
        }
        // Higher motion sets blended over this one take their share of its duration.
        float remaining = 1;
        for (uint32_t k = f.MotionSets() - 1; k > m; --k)
            if (StateBlendTree(state, k) != nullptr)
                remaining -= remaining * f.MotionSetWeight(k);
        duration += remaining * leaves.m_AverageDuration * f.MotionSetWeight(m);
    }
    return duration;
}

void UpdateState(Frame& f, Side side, bool handOver)
{
    StateMachineMemory& memory = f.memory;
    const StateConstant& state = f.State(side);
    float& storedTime = side == kCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    float& storedDuration = side == kCurrent ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    float& storedModifier = side == kCurrent ? memory.m_CurrentStateSpeedModifier : memory.m_NextStateSpeedModifier;

    float d = EvaluateStateMotion(f, side);
    if (d == 0)
        d = 1;
    float modifier = 1;
    if (const int32_t slot = f.ParameterSlot(state.m_SpeedParamID, kFloatType); slot >= 0)
        modifier = f.input.m_Values->m_FloatValues[slot];
    storedModifier = modifier;
    const float s = modifier * std::abs(state.m_Speed) * f.input.m_Speed;
    storedDuration = s == 0 ? std::numeric_limits<float>::infinity() : d / std::abs(s);
    const float delta = s * f.input.m_DeltaTime / d;

    GotoStateRequest* request = f.input.m_GotoStateRequest;
    float t;
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0)
    {
        t = request->m_NormalizedTime + request->m_TimeOffset / storedDuration;
        storedTime = t - delta;
        memory.m_ActiveGotoState = false;
        request->m_TimeOffset = 0;
    }
    else if (handOver && request != nullptr)
    {
        t = memory.m_NextStatePreviousTime + request->m_TimeOffset / storedDuration;
        storedTime = t - delta;
        request->m_TimeOffset = 0;
    }
    else
    {
        t = storedTime + delta;
    }

    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        StateMachineNode* node = f.StateNode(m, side);
        if (node == nullptr)
            continue;
        const int32_t fallback = f.graph.GetInputCount(node) - 1;
        bool anyWeighted = false;
        for (int32_t i = 0; i < fallback; ++i)
        {
            StateMachineNode* playable = f.graph.GetInput(node, i);
            const bool weighted = f.graph.GetInputWeight(node, i) > 0;
            anyWeighted = anyWeighted || weighted;
            if (StateBlendTree(state, m) == nullptr || playable == nullptr)
                continue;
            AnimationClip* clip = f.graph.GetClip(playable);
            if (clip == nullptr)
                continue;
            if (f.graph.GetMessageMask(playable) == kNoStateMessageYet && weighted)
                f.graph.SetMessageMask(playable, f.FirstMask());
            const double length = f.graph.GetClipLength(clip);
            ClipTimeProperties time;
            time.m_IKOnFeet = state.m_IKOnFeet;
            time.m_Time = double(t) * length;
            time.m_PreviousTime = double(storedTime) * length;
            time.m_StateMemory = &memory;
            time.m_FirstEval = f.input.m_FirstEval;
            time.m_NoFallback = state.m_WriteDefaultValues;
            time.m_NormalizedTime = t;
            time.m_StateDuration = storedDuration;
            time.m_StateSpeed = state.m_Speed;
            time.m_SpeedModifier = modifier;
            f.graph.SetClipTime(playable, time);
        }
        if (fallback < 0)
            continue;
        const bool unused = anyWeighted || state.m_WriteDefaultValues;
        f.graph.SetInputWeight(node, fallback, unused ? 0.0f : 1.0f);
        if (!unused)
            if (StateMachineNode* pose = f.graph.GetInput(node, fallback))
                f.graph.SetCapture(pose);
        f.output.m_FallbackUsed = !unused;
    }
    uint32_t& mask = side == kCurrent ? f.output.m_CurrentMessageMask : f.output.m_NextMessageMask;
    if (mask == kNoStateMessageYet)
        mask = f.FirstMask();
    storedTime = t;
}

bool EvaluateTransitionList(Frame& f, const BlobArray<OffsetPtr<TransitionConstant>>& list, uint32_t count,
                            const TransitionTime& time, TransitionResult& result, int32_t stateIndex)
{
    StateMachineMemory& memory = f.memory;
    const ValueArrayConstant& constant = *f.workspace.m_ValueConstant;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransitionConstant& transition = *list[i];
        EvaluateTransition(transition, time, result, constant);
        if (!result.m_Fired)
            continue;
        if (!transition.m_CanTransitionToSelf && !memory.m_InTransition &&
            transition.m_DestinationState == memory.m_CurrentStateIndex)
        {
            result.m_Fired = false;
            continue;
        }
        MarkTriggersForReset(transition.m_ConditionConstantArray, constant, f.workspace);
        memory.m_InTransition = true;
        memory.m_TransitionType = kTransitionStarted;
        memory.m_NextStateIndex = ResolveDestination(f.constant, constant, *f.input.m_Values,
                                                     transition.m_DestinationState, f.input, memory, f.workspace);
        if (IsSenderStopped(f.input))
            return false;
        memory.m_TransitionIndex = static_cast<int32_t>(i);
        memory.m_TransitionSourceStateIndex = stateIndex;
        memory.m_TransitionTime = 0;
        memory.m_TransitionDuration = transition.m_TransitionDuration;
        memory.m_TransitionOffset = transition.m_TransitionOffset;
        memory.m_TransitionStartTime = transition.m_HasExitTime ? transition.m_ExitTime : time.m_CurrentTime;
        memory.m_ActiveGotoState = true;
        memory.m_FixedTransition = transition.m_HasFixedDuration;
        if (GotoStateRequest* request = f.input.m_GotoStateRequest)
        {
            request->m_StateID = 0;
            request->m_NormalizedTime = transition.m_TransitionOffset;
            request->m_TimeOffset =
                std::isinf(memory.m_CurrentStateDuration) ? 0 : result.m_Overshoot * memory.m_CurrentStateDuration;
        }
        f.output.m_NextMessageMask = kEnterMessages;
        return true;
    }
    return false;
}

void CleanAfterTransition(Frame& f)
{
    for (uint32_t m = 0; m < f.memory.m_MotionSetCount && m < f.MotionSets(); ++m)
    {
        StateMachineNode* mixer = f.Mixer(m);
        StateMachineNode* current = f.graph.GetInput(mixer, kCurrent);
        StateMachineNode* next = f.graph.GetInput(mixer, kNext);
        if (f.memory.m_InInterruptedTransition)
        {
            StateMachineNode* snapshot = f.graph.GetInput(mixer, kSnapshotInput);
            for (int32_t i : {int32_t(kCurrent), int32_t(kNext), kSnapshotInput})
                f.graph.DisconnectPlayableInput(mixer, i);
            f.graph.ConnectPlayable(next, mixer, 0, kCurrent);
            f.graph.ConnectPlayable(snapshot, mixer, 0, kNext);
            f.graph.ConnectPlayable(current, mixer, 0, kSnapshotInput);
        }
        else
        {
            f.graph.DisconnectPlayableInput(mixer, kCurrent);
            f.graph.DisconnectPlayableInput(mixer, kNext);
            f.graph.ConnectPlayable(next, mixer, 0, kCurrent);
            f.graph.ConnectPlayable(current, mixer, 0, kNext);
            if (current != nullptr)
                for (int32_t i = 0; i < f.graph.GetInputCount(current) - 1; ++i)
                {
                    f.graph.SetInputWeight(current, i, 0);
                    f.graph.SetClip(f.graph.GetInput(current, i), nullptr);
                }
        }
        f.graph.SetInputWeight(mixer, kNext, 0);
        f.graph.SetInputWeight(mixer, kSnapshotInput, 0);
    }
    f.memory.m_CleanAfterTransition = false;
    f.memory.m_InInterruptedTransition = false;
}

void SetAutoWeight(const Frame& f, uint32_t m, float weight)
{
    if (m < f.memory.m_MotionSetCount)
        f.memory.m_MotionSetAutoWeightArray[m] = weight;
}

// Which list a search pass reads, given the transition in flight (or none).
enum PassList
{
    kAnyStateList,
    kCurrentList,
    kNextList,
    kNoList,
};

PassList ListOfPass(const TransitionConstant* inFlight, uint32_t pass)
{
    if (pass == 0)
        return kAnyStateList;
    if (inFlight == nullptr)
        return pass == 1 ? kCurrentList : kNoList;
    switch (inFlight->m_InterruptionSource)
    {
    case kInterruptionSource:
        return pass == 1 ? kCurrentList : kNoList;
    case kInterruptionDestination:
        return pass == 1 ? kNextList : kNoList;
    case kInterruptionSourceThenDestination:
        return pass == 1 ? kCurrentList : kNextList;
    case kInterruptionDestinationThenSource:
        return pass == 1 ? kNextList : kCurrentList;
    default:
        return kNoList;
    }
}
// A pending jump to a state by id starts a transition to it; false when the state is not found.
bool StartRequestedJump(Frame& f, bool inTransition)
{
    StateMachineMemory& memory = f.memory;
    GotoStateRequest* request = f.input.m_GotoStateRequest;
    if (!memory.m_ActiveGotoState || request == nullptr)
        return false;
    const int32_t found = FindStateById(f.constant, request->m_StateID);
    if (found < 0)
        return false;
    memory.m_ActiveGotoState = false;
    memory.m_InTransition = true;
    memory.m_InDynamicTransition = true;
    memory.m_NextStateIndex = static_cast<uint32_t>(found);
    memory.m_TransitionIndex = -1;
    memory.m_TransitionSourceStateIndex = -1;
    memory.m_TransitionDuration = request->m_TransitionDuration;
    memory.m_TransitionOffset = request->m_NormalizedTime;
    memory.m_TransitionStartTime = memory.m_CurrentStatePreviousTime;
    memory.m_TransitionTime = request->m_TransitionTime;
    memory.m_FixedTransition = request->m_FixedTransitionDuration;
    memory.m_NextStatePreviousTime = request->m_NormalizedTime + request->m_TransitionTime;
    f.output.m_Interrupted = inTransition;
    f.output.m_NextMessageMask = kEnterMessages;
    return true;
}

// The transition lists searched pass by pass (any state, then the states the transition in flight may be
// interrupted from), until one fires; false when the sender stopped during the search.
bool SearchTransitions(Frame& f, float p0, bool inTransition, float dts, TransitionResult& result, bool& fired)
{
    const StateMachineConstant& constant = f.constant;
    const StateMachineInput& input = f.input;
    StateMachineMemory& memory = f.memory;
    const TransitionConstant* inFlight = CurrentTransition(constant, memory);
    static constexpr uint32_t kPassesBySource[] = {0, 2, 2, 3, 3};
    const uint32_t passes = inFlight == nullptr                  ? 2
                            : inFlight->m_InterruptionSource < 5 ? kPassesBySource[inFlight->m_InterruptionSource]
                                                                 : 0;
    const int32_t kind = memory.m_TransitionSourceStateIndex == -1                                                 ? 0
                         : memory.m_TransitionSourceStateIndex == static_cast<int32_t>(memory.m_CurrentStateIndex) ? 1
                                                                                                                   : 2;
    const int32_t interruptionPass =
        inFlight != nullptr ? InterruptionPassIndex(inFlight->m_InterruptionSource, kind) : 0;
    if (passes == 0)
        return true;
    for (uint32_t pass = 0;;)
    {
        const PassList which = ListOfPass(inFlight, pass);
        const BlobArray<OffsetPtr<TransitionConstant>>* list = nullptr;
        TransitionTime time{input.m_Values, memory.m_CurrentStatePreviousTime, p0};
        int32_t stateIndex = -1;
        if (which == kAnyStateList)
            list = &constant.m_AnyStateTransitionConstantArray;
        else if (which == kCurrentList)
        {
            list = &constant.m_StateConstantArray[memory.m_CurrentStateIndex]->m_TransitionConstantArray;
            stateIndex = static_cast<int32_t>(memory.m_CurrentStateIndex);
        }
        else if (which == kNextList)
        {
            list = &constant.m_StateConstantArray[memory.m_NextStateIndex]->m_TransitionConstantArray;
            stateIndex = static_cast<int32_t>(memory.m_NextStateIndex);
            time.m_CurrentTime = memory.m_NextStatePreviousTime;
            time.m_PreviousTime = time.m_CurrentTime - dts / memory.m_NextStateDuration;
        }
        uint32_t count = list != nullptr ? list->size() : 0;
        if (inFlight != nullptr && inTransition && inFlight->m_OrderedInterruption && interruptionPass != -1)
        {
            if (static_cast<int32_t>(pass) > interruptionPass)
                count = 0;
            else if (static_cast<int32_t>(pass) == interruptionPass && kind != 2)
                count = std::min(count, static_cast<uint32_t>(std::max(memory.m_TransitionIndex, 0)));
        }
        fired = count != 0 && EvaluateTransitionList(f, *list, count, time, result, stateIndex);
        if (IsSenderStopped(input))
            return false;
        f.output.m_Interrupted = inTransition && fired;
        ++pass;
        if (!(pass < passes && !memory.m_InDynamicTransition && !fired))
            return true;
    }
}

// An interrupted transition's blend moves to the snapshot input (once) and is frozen there.
void FreezeInterruptedBlend(Frame& f)
{
    StateMachineGraph& graph = f.graph;
    if (!f.memory.m_InInterruptedTransition)
    {
        for (uint32_t m = 0; m < f.MotionSets(); ++m)
        {
            StateMachineNode* mixer = f.Mixer(m);
            StateMachineNode* current = graph.GetInput(mixer, kCurrent);
            StateMachineNode* snapshot = graph.GetInput(mixer, kSnapshotInput);
            graph.DisconnectPlayableInput(mixer, kCurrent);
            graph.DisconnectPlayableInput(mixer, kSnapshotInput);
            graph.ConnectPlayable(snapshot, mixer, 0, kCurrent);
            graph.ConnectPlayable(current, mixer, 0, kSnapshotInput);
        }
        f.memory.m_InInterruptedTransition = true;
    }
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
        if (StateMachineNode* snapshot = graph.GetInput(f.Mixer(m), kCurrent))
            graph.SetCapture(snapshot);
}

// Each motion set's mixer blends the two states by the transition's progress; a set with only one side
// active keeps that side whole and fades by the automatic weight instead.
void BlendTransition(Frame& f)
{
    StateMachineGraph& graph = f.graph;
    const float w = std::clamp(f.memory.m_TransitionTime, 0.0f, 1.0f);
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        const bool current = CountActiveInputs(f, m, kCurrent) > 0;
        const bool next = CountActiveInputs(f, m, kNext) > 0;
        StateMachineNode* mixer = f.Mixer(m);
        if (current == next)
        {
            graph.SetInputWeight(mixer, kCurrent, 1 - w);
            graph.SetInputWeight(mixer, kNext, w);
        }
        else if (current)
        {
            SetAutoWeight(f, m, 1 - w);
            graph.SetInputWeight(mixer, kCurrent, 1);
            graph.SetInputWeight(mixer, kNext, 0);
        }
        else
        {
            SetAutoWeight(f, m, w);
            graph.SetInputWeight(mixer, kCurrent, 0);
            graph.SetInputWeight(mixer, kNext, 1);
        }
    }
}

// The finished transition's destination becomes the current state; the graph is cleaned next evaluation.
void FinishTransition(Frame& f)
{
    StateMachineMemory& memory = f.memory;
    memory.m_ExitStateIndex = memory.m_CurrentStateIndex;
    memory.m_ExitStateDuration = memory.m_CurrentStateDuration;
    f.output.m_CurrentMessageMask = kExitMessages;
    SetStateMessage(f, kExitMessages, kCurrent);
    memory.m_InTransition = false;
    memory.m_InDynamicTransition = false;
    memory.m_TransitionTime = 0;
    memory.m_TransitionOffset = 0;
    memory.m_TransitionIndex = -1;
    memory.m_TransitionSourceStateIndex = -1;
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    memory.m_CurrentStateSpeedModifier = memory.m_NextStateSpeedModifier;
    memory.m_CleanAfterTransition = true;
}
} // namespace statemachineevaluationdetail

using namespace statemachineevaluationdetail;

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    output.m_Interrupted = false;
    output.m_GraphChanged = false;
    if (constant.m_StateConstantArray.empty())
    {
        for (uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
            memory.m_MotionSetAutoWeightArray[m] = 0;
        return;
    }
    Frame f{constant, input, output, memory, workspace, *input.m_Graph};
    StateMachineGraph& graph = f.graph;

    output.m_CurrentMessageMask = kNoStateMessageYet;
    output.m_NextMessageMask = kNoStateMessageYet;
    SetStateMessage(f, kNoStateMessageYet, kCurrent);
    SetStateMessage(f, kNoStateMessageYet, kNext);
    if (memory.m_CleanAfterTransition)
        CleanAfterTransition(f);
    if (CountActiveInputs(f, 0, kCurrent) == 0 || memory.m_ResetPlayableGraph)
        AssignStateClips(f, kCurrent);
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
    {
        graph.SetInputWeight(f.Mixer(m), kCurrent, 1);
        graph.SetInputWeight(f.Mixer(m), kNext, 0);
    }

    const float p0 = memory.m_CurrentStatePreviousTime;
    if (!memory.m_InInterruptedTransition)
        UpdateState(f, kCurrent, false);
    const bool inTransition = memory.m_InTransition;
    for (uint32_t m = 0; m < f.MotionSets(); ++m)
        SetAutoWeight(f, m, CountActiveInputs(f, m, kCurrent) > 0 ? 1.0f : 0.0f);

    bool started = StartRequestedJump(f, inTransition);
    if (input.m_Sender == nullptr)
        return;

    const float dts = input.m_DeltaTime * input.m_Speed;
    TransitionResult result;
    bool fired = false;
    if (!memory.m_InDynamicTransition && !started)
    {
        if (!SearchTransitions(f, p0, inTransition, dts, result, fired))
            return;
        started = fired;
    }
    if (output.m_Interrupted)
        FreezeInterruptedBlend(f);

    if (!memory.m_InTransition)
        return;
    if (started || memory.m_ResetPlayableGraph)
        AssignStateClips(f, kNext);

    // The transition in flight set this flag when it started, from itself or from the jump request.
    const bool fixed = memory.m_FixedTransition;
    const float currentDuration = memory.m_CurrentStateDuration;
    const float deltaPart = fired ? 0 : dts / (fixed ? 1 : (currentDuration == 0 ? 1 : currentDuration));
    const float overshootPart = result.m_Overshoot * (fixed ? (std::isinf(currentDuration) ? 1 : currentDuration) : 1);
    memory.m_TransitionTime +=
        memory.m_TransitionDuration == 0 ? 1 : (deltaPart + overshootPart) / memory.m_TransitionDuration;

    UpdateState(f, kNext, started && memory.m_InDynamicTransition);
    output.m_IKOnFeet = output.m_IKOnFeet || f.State(kNext).m_IKOnFeet;
    if (started)
        SetStateMessage(f, kEnterMessages, kNext);

    BlendTransition(f);
    if (memory.m_TransitionTime >= 1)
        FinishTransition(f);
}
} // namespace kinetra
