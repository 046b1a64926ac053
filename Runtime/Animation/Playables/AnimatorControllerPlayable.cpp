#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Animation/Kinetra/StateMachineEvaluation.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimationPosePlayable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"
#include "Runtime/Serialize/BlobWrite.h"
#include "Runtime/Transfer/WriteTransfer.h"

using namespace kinetra;

namespace
{
constexpr uint32_t kInternalLockBits = kCannotChangeInputs | kCannotSetWeights | kCannotDestroy;

bool IsFloat(uint32_t type)
{
    return type == kFloatType;
}
bool IsInteger(uint32_t type)
{
    return type == kIntType;
}
bool IsBoolean(uint32_t type)
{
    return type == kBoolType || type == kTriggerType;
}

void Attach(Playable* source, Playable* target, float weight)
{
    ConnectWithoutRebind(source, target, 0, -1);
    target->SetInputWeight(target->GetInputCount() - 1, weight);
}
} // namespace

AnimatorControllerPlayable::AnimatorControllerPlayable(PlayablePools& pools) : AnimationPlayable(pools)
{
    SetLockBits(kCannotChangeInputs | kCannotSetWeights);
}

AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    ReleaseMemory();
}

ManagedClassHandle AnimatorControllerPlayable::GetManagedClass() const
{
    return GetAnimationManagedTypeTable().animatorControllerPlayable;
}

Object* AnimatorControllerPlayable::GetSourceAsset() const
{
    return m_Controller;
}

void AnimatorControllerPlayable::PrepareFrame(const FrameData& frame, Playable* parent)
{
    if (GetPlayState() == kPlayStatePlaying)
        Update(frame, parent);
}

namespace
{
void PauseClips(Playable& node)
{
    for (int i = 0; i < node.GetInputCount(); ++i)
        if (Playable* input = node.GetInput(i).m_Node)
        {
            if (dynamic_cast<AnimationClipPlayable*>(input) != nullptr)
                input->SetPlayState(kPlayStatePaused);
            else
                PauseClips(*input);
        }
}
} // namespace

void AnimatorControllerPlayable::SetPlayState(PlayState state)
{
    Playable::SetPlayState(state);
    PauseClips(*this);
}

void AnimatorControllerPlayable::ReleaseResources()
{
    if (m_Bound && m_Controller != nullptr)
    {
        m_Controller = nullptr;
        Rebuild();
        m_ThreadSafe = false;
    }
    AnimationPlayable::ReleaseResources();
}

void AnimatorControllerPlayable::DestroySelf(memory::Allocator& allocator)
{
    ReleaseMemory();
    m_LayerTables.clear();
    m_StateMixers.clear();
    AnimationPlayable::DestroySelf(allocator);
}

void AnimatorControllerPlayable::SetAnimatorController(RuntimeAnimatorController* controller)
{
    if (controller == m_Controller)
        return;
    m_Controller = controller;
    Rebuild();
    m_ThreadSafe = controller != nullptr && controller->IsThreadSafe();
}

void AnimatorControllerPlayable::ReleaseMemory()
{
    DestroyControllerInput(m_ControllerInput, m_Allocator);
    if (m_SavedSize != 0)
        m_Allocator.Deallocate(m_ControllerMemory);
    else
        DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    m_SavedSize = 0;
    DestroyControllerWorkspace(m_Workspace, m_Allocator);
    m_ControllerInput = nullptr;
    m_ControllerMemory = nullptr;
    m_Workspace = nullptr;
    m_Constant = nullptr;
}

void AnimatorControllerPlayable::Rebuild()
{
    ReleaseMemory();
    m_LayerTables.clear();
    m_ClipTable.clear();
    m_ClipConstants.clear();
    if (m_Controller != nullptr)
    {
        const ControllerConstant* constant = m_Controller->GetControllerConstant();
        if (CheckControllerConstant(constant, m_Controller->GetName()))
        {
            m_Constant = constant;
            m_ControllerInput = CreateControllerInput(*constant, m_Allocator);
            m_ControllerMemory = CreateControllerMemory(*constant, m_Allocator);
            m_Workspace = CreateControllerWorkspace(*constant, m_Allocator);
            for (AnimationClip* clip : m_Controller->GetClipTable())
            {
                m_ClipTable.push_back(ControllerClip{clip});
                m_ClipConstants.push_back(clip != nullptr ? clip->GetMuscleClip() : nullptr);
            }
        }
    }
    TearDownGraph();
    if (m_Constant != nullptr)
        BuildGraph();
}

void AnimatorControllerPlayable::Refresh()
{
    const ControllerConstant* current = m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (current != m_Constant)
        Rebuild();
}

void AnimatorControllerPlayable::TearDownGraph()
{
    for (int i = GetInputCount() - 1; i >= 0; --i)
    {
        Playable* input = GetInput(i).m_Node;
        if (input == nullptr)
            continue;
        DisconnectWithoutRebind(this, i);
        if (input->GetKind() != kAnimationPlayableKind)
            continue;
        auto* node = static_cast<AnimationPlayable*>(input);
        ReleaseEvaluationTree(*node);
        node->DestroyTree(m_Allocator);
    }
    m_StateMixers.clear();
}

void AnimatorControllerPlayable::BuildGraph()
{
    PlayablePools& pools = GetPools();
    auto* layers = Create<AnimationLayerMixerPlayable>(pools, m_Allocator);
    layers->SetOwnsLayerOutputs(true);
    layers->SetLockBits(kInternalLockBits);
    ConnectWithoutRebind(layers, this, 0, GetInputCount() == 0 ? -1 : 0);

    m_LayerTables.resize(m_Constant->m_StateMachineCount);
    for (uint32_t s = 0; s < m_Constant->m_StateMachineCount; ++s)
        m_LayerTables[s].m_Mixers.assign(m_Constant->m_StateMachineArray[s]->m_MotionSetCount, nullptr);

    auto make = [&](auto* node)
    {
        node->SetLockBits(kInternalLockBits);
        return node;
    };
    for (uint32_t l = 0; l < m_Constant->m_LayerCount; ++l)
    {
        const LayerConstant& layer = *m_Constant->m_LayerArray[l];
        const StateMachineConstant& machine = *m_Constant->m_StateMachineArray[layer.m_StateMachineIndex];
        const uint32_t slots = std::max(1u, LargestBlendTreeNodeCount(machine));
        auto* stateMixer = make(Create<AnimationMixerPlayable>(pools, m_Allocator));
        Attach(stateMixer, layers, 1);
        for (const float weight : {1.0f, 0.0f})
        {
            auto* state = make(Create<AnimationMixerPlayable>(pools, m_Allocator));
            Attach(state, stateMixer, weight);
            for (uint32_t i = 0; i < slots; ++i)
            {
                auto* clip = make(Create<AnimationClipPlayable>(pools, m_Allocator));
                clip->SetPlayState(kPlayStatePaused);
                Attach(clip, state, 0);
            }
            Attach(make(Create<AnimationPosePlayable>(pools, m_Allocator)), state, 0);
        }
        Attach(make(Create<AnimationPosePlayable>(pools, m_Allocator)), stateMixer, 0);
        std::vector<StateMachineNode*>& mixers = m_LayerTables[layer.m_StateMachineIndex].m_Mixers;
        if (layer.m_StateMachineMotionSetIndex < mixers.size())
            mixers[layer.m_StateMachineMotionSetIndex] = AsStateMachineNode(stateMixer);
        m_StateMixers.push_back(stateMixer);
    }
}

AnimationLayerMixerPlayable* AnimatorControllerPlayable::GetLayerMixer() const
{
    return IsValid() ? dynamic_cast<AnimationLayerMixerPlayable*>(GetAnimationInput(0)) : nullptr;
}

AnimationPlayable* AnimatorControllerPlayable::GetStateMixer(int32_t layer) const
{
    return layer >= 0 && layer < static_cast<int32_t>(m_StateMixers.size()) ? m_StateMixers[layer] : nullptr;
}

void AnimatorControllerPlayable::Update(const FrameData& frame, Playable* parent)
{
    if (!IsValid() || GetInputCount() == 0 || GetInput(0).m_Node == nullptr)
        return;
    Refresh();
    if (!IsValid())
        return;
    const float delta = static_cast<float>(frame.time - frame.previousTime);
    if (m_ControllerMemory->m_FirstEval == kNotEvaluated && delta != 0)
        m_ControllerMemory->m_FirstEval = kFirstEvaluation;
    EvaluateController(delta);

    AnimationPlayable* receiver = nullptr;
    for (Playable* node = parent;
         node != nullptr && node->GetKind() == kAnimationPlayableKind && node->GetOutputCount() < 2;
         node = node->GetOutput(0).m_Node)
        receiver = static_cast<AnimationPlayable*>(node);
    if (receiver != nullptr)
    {
        receiver->SetPoseCapture(receiver->GetPoseCapture() || GetPoseCapture());
        receiver->SetRebindWalk(receiver->GetRebindWalk() || GetRebindWalk());
    }
}

void AnimatorControllerPlayable::EvaluateController(float delta)
{
    SetPoseCapture(false);
    SetRebindWalk(false);
    if (!IsValid() || m_Constant == nullptr)
        return;
    const ControllerConstant& constant = *m_Constant;
    ValueArray& values = *m_ControllerMemory->m_Values;
    if (m_Workspace->m_TriggerResetFlags != nullptr)
        std::fill_n(m_Workspace->m_TriggerResetFlags, values.m_BoolCount, false);

    for (uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
    {
        const StateMachineConstant& machine = *constant.m_StateMachineArray[s];
        int32_t firstLayer = -1;
        for (uint32_t l = 0; l < constant.m_LayerCount; ++l)
        {
            const LayerConstant& layer = *constant.m_LayerArray[l];
            if (layer.m_StateMachineIndex != s || layer.m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
                continue;
            float& weight = m_Workspace->m_MotionSetWeights[layer.m_StateMachineMotionSetIndex];
            if (layer.m_StateMachineMotionSetIndex == 0)
            {
                weight = 1;
                firstLayer = static_cast<int32_t>(l);
            }
            else
                weight = layer.m_SyncedLayerAffectsTiming ? m_ControllerMemory->m_LayerWeights[l] : 0;
        }
        if (firstLayer < 0)
            continue;
        StateMachineInput input;
        input.m_DeltaTime = delta;
        input.m_ClipTable = m_ClipTable.data();
        input.m_Speed = m_ControllerInput->m_Speed;
        input.m_Values = &values;
        input.m_MotionSetWeights = m_Workspace->m_MotionSetWeights;
        input.m_GotoStateRequest = &m_ControllerInput->m_GotoStateRequests[firstLayer];
        input.m_FirstEval = static_cast<int32_t>(m_ControllerMemory->m_FirstEval);
        input.m_Sender = this;
        input.m_LayerIndex = firstLayer;
        input.m_ClipConstants = m_ClipConstants;
        input.m_Graph = &m_Graph;

        StateMachineWorkspace& workspace = *m_Workspace->m_StateMachineWorkspace[s];
        workspace.m_ValueConstant = constant.m_Values.Get();
        workspace.m_TriggerResetFlags = m_Workspace->m_TriggerResetFlags;
        StateMachineOutput& output = *m_Workspace->m_StateMachineOutput[s];
        output.m_Mixers = m_LayerTables[s].m_Mixers.data();
        StateMachineMemory& memory = *m_ControllerMemory->m_StateMachineMemory[s];
        EvaluateStateMachine(machine, input, output, memory, workspace);
        SetPoseCapture(GetPoseCapture() || output.m_Interrupted || output.m_FallbackUsed);
        SetRebindWalk(GetRebindWalk() || output.m_GraphChanged);
        memory.m_ResetPlayableGraph = false;
        if (IsSenderStopped(input))
            return;
    }

    if (m_Workspace->m_TriggerResetFlags != nullptr)
        for (uint32_t i = 0; i < values.m_BoolCount; ++i)
            if (m_Workspace->m_TriggerResetFlags[i])
                values.m_BoolValues[i] = false;

    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    for (uint32_t l = 0; layers != nullptr && l < constant.m_LayerCount; ++l)
    {
        const LayerConstant& layer = *constant.m_LayerArray[l];
        float weight = 1;
        if (l != 0)
        {
            const StateMachineMemory& memory = *m_ControllerMemory->m_StateMachineMemory[layer.m_StateMachineIndex];
            const float automatic = layer.m_StateMachineMotionSetIndex < memory.m_MotionSetCount
                                        ? memory.m_MotionSetAutoWeightArray[layer.m_StateMachineMotionSetIndex]
                                        : 0;
            weight = automatic * m_ControllerMemory->m_LayerWeights[l];
        }
        layers->SetInputWeight(static_cast<int>(l), weight);
        layers->GetLayerSettings(static_cast<int>(l)).m_Additive = layer.m_LayerBlendingMode == kLayerBlendingAdditive;
    }
}

void AnimatorControllerPlayable::GetAnimatorControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables)
{
    playables.push_back(this);
    AnimationPlayable::GetAnimatorControllerPlayables(playables);
}

void AnimatorControllerPlayable::GetAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (!IsValid())
        return;
    for (const ControllerClip& clip : m_ClipTable)
        if (clip.m_Clip != nullptr)
            clips.push_back(clip.m_Clip);
}

void AnimatorControllerPlayable::CapturePoses(const EvaluationConstant& constant, PoseEvalOutput&)
{
    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    if (layers == nullptr)
        return;
    ClearRebindNeeded();
    layers->ClearRebindNeeded();
    for (int i = 0; i < static_cast<int>(m_StateMixers.size()); ++i)
    {
        if (PoseEvalOutput* layerOutput = layers->GetLayerOutput(i))
            m_StateMixers[i]->CapturePoses(constant, *layerOutput);
        if (m_Constant != nullptr && static_cast<uint32_t>(i) < m_Constant->m_LayerCount)
            layers->GetLayerSettings(i).m_HumanMask = &m_Constant->m_LayerArray[i]->m_HumanMask;
    }
    SetPoseCapture(false);
}

void AnimatorControllerPlayable::AddObjectUsers(UserList& users)
{
    if (m_Controller != nullptr)
        UserList::Link(m_Controller->GetDependents(), users);
    AnimationPlayable::AddObjectUsers(users);
}

void AnimatorControllerPlayable::ClearBindings()
{
    Refresh();
    AnimationPlayable::ClearBindings();
}

std::vector<uint8_t> AnimatorControllerPlayable::WriteControllerMemoryImage() const
{
    if (!IsValid())
        return {};
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    BlobWrite writer(buffer, 0, static_cast<int32_t>(WriteTransfer::kDefaultBuildTarget));
    KinetraBlobWriter blob(writer);
    WriteBlob(*m_ControllerMemory, blob);
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

bool AnimatorControllerPlayable::RestoreControllerMemory(const uint8_t* image, size_t size)
{
    if (!IsValid() || image == nullptr || size < sizeof(ControllerMemory))
        return false;
    ControllerMemory header;
    std::memcpy(&header, image, sizeof(header));
    if (header.m_StateMachineCount != m_Constant->m_StateMachineCount ||
        header.m_LayerCount != m_Constant->m_LayerCount)
        return false;
    void* block = m_Allocator.Allocate(size, 64);
    if (block == nullptr)
        return false;
    std::memcpy(block, image, size);
    if (m_SavedSize != 0)
        m_Allocator.Deallocate(m_ControllerMemory);
    else
        DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    m_ControllerMemory = static_cast<ControllerMemory*>(block);
    m_SavedSize = size;
    m_ControllerMemory->m_InPlayback = true;
    for (uint32_t s = 0; s < m_ControllerMemory->m_StateMachineCount; ++s)
        m_ControllerMemory->m_StateMachineMemory[s]->m_ResetPlayableGraph = true;
    return true;
}

int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return IsValid() ? static_cast<int32_t>(m_Constant->m_LayerCount) : 0;
}

bool AnimatorControllerPlayable::ValidateLayerIndex(int32_t layer) const
{
    if (!IsValid())
        return false;
    if (layer < 0 || layer >= GetLayerCount())
    {
        ReportMessage(FormatToString("Invalid Layer Index '%d'", layer).c_str(), 0, __FILE__, __LINE__,
                      kLogScriptingWarning, m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
        return false;
    }
    return true;
}

bool AnimatorControllerPlayable::IsLayerInTransition(int32_t layer) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const uint32_t machine = m_Constant->m_LayerArray[layer]->m_StateMachineIndex;
    return m_ControllerMemory->m_StateMachineMemory[machine]->m_InTransition;
}

bool AnimatorControllerPlayable::GetAnimatorStateInfo(int32_t layer, AnimatorStateWhich which,
                                                      AnimatorStateRecord& record) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const StateMachineMemory& memory =
        *m_ControllerMemory->m_StateMachineMemory[m_Constant->m_LayerArray[layer]->m_StateMachineIndex];
    int32_t state = -1;
    if (which == kCurrentAnimatorState)
        state = static_cast<int32_t>(memory.m_CurrentStateIndex);
    else if (which == kNextAnimatorState)
        state = memory.m_InTransition ? static_cast<int32_t>(memory.m_NextStateIndex) : -1;
    else if (which == kInterruptedAnimatorState)
        state = static_cast<int32_t>(memory.m_ExitStateIndex);
    return GetStateInfo(layer, state, record);
}

bool AnimatorControllerPlayable::GetStateInfo(int32_t layer, int32_t state, AnimatorStateRecord& record) const
{
    if (!IsValid() || layer < 0 || layer >= GetLayerCount())
        return false;
    const uint32_t index = m_Constant->m_LayerArray[layer]->m_StateMachineIndex;
    const StateMachineConstant& machine = *m_Constant->m_StateMachineArray[index];
    if (state < 0 || static_cast<uint32_t>(state) >= machine.m_StateConstantArray.size())
        return false;
    const StateConstant& constant = *machine.m_StateConstantArray[state];
    const StateMachineMemory& memory = *m_ControllerMemory->m_StateMachineMemory[index];
    record.m_NameID = constant.m_NameID;
    record.m_PathID = constant.m_PathID;
    record.m_FullPathID = constant.m_FullPathID;
    record.m_Speed = constant.m_Speed;
    record.m_TagID = constant.m_TagID;
    record.m_Loop = constant.m_Loop;
    if (static_cast<uint32_t>(state) == memory.m_CurrentStateIndex)
    {
        record.m_NormalizedTime = memory.m_CurrentStatePreviousTime;
        record.m_Length = memory.m_CurrentStateDuration;
        record.m_SpeedModifier = memory.m_CurrentStateSpeedModifier;
    }
    else if (memory.m_InTransition && static_cast<uint32_t>(state) == memory.m_NextStateIndex)
    {
        record.m_NormalizedTime = memory.m_NextStatePreviousTime;
        record.m_Length = memory.m_NextStateDuration;
        record.m_SpeedModifier = memory.m_NextStateSpeedModifier;
    }
    else
    {
        record.m_NormalizedTime = 1;
        record.m_Length = memory.m_ExitStateDuration;
        record.m_SpeedModifier = memory.m_ExitStateSpeedModifier;
    }
    return true;
}

int32_t AnimatorControllerPlayable::FindState(uint32_t stateId) const
{
    for (uint32_t l = 0; l < m_Constant->m_LayerCount; ++l)
    {
        const LayerConstant& layer = *m_Constant->m_LayerArray[l];
        if (layer.m_StateMachineMotionSetIndex != 0 || layer.m_StateMachineIndex >= m_Constant->m_StateMachineCount)
            continue;
        if (FindStateById(*m_Constant->m_StateMachineArray[layer.m_StateMachineIndex], stateId) >= 0)
            return static_cast<int32_t>(l);
    }
    return -1;
}

bool AnimatorControllerPlayable::GotoState(int32_t layer, uint32_t stateId, float normalizedTime, bool fixedTime,
                                           float duration, float offset)
{
    if (!IsValid() || m_Constant == nullptr)
        return false;
    if (layer == -1)
    {
        layer = stateId == 0 ? 0 : FindState(stateId);
        if (layer == -1)
            WarningString("Animator.GotoState: State could not be found");
    }
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerConstant& constant = *m_Constant->m_LayerArray[layer];
    if (constant.m_StateMachineIndex >= m_Constant->m_StateMachineCount)
    {
        WarningString("Animator.GotoState: Cannot find statemachine");
        return false;
    }
    if (constant.m_StateMachineMotionSetIndex != 0)
    {
        WarningString("Calling Animator.GotoState on Synchronize layer");
        return false;
    }
    const StateMachineConstant& machine = *m_Constant->m_StateMachineArray[constant.m_StateMachineIndex];
    StateMachineMemory& memory = *m_ControllerMemory->m_StateMachineMemory[constant.m_StateMachineIndex];
    if (normalizedTime == -std::numeric_limits<float>::infinity())
    {
        const int32_t found = FindStateById(machine, stateId);
        if (!memory.m_InTransition && found >= 0 && static_cast<uint32_t>(found) == memory.m_CurrentStateIndex)
            return true;
        normalizedTime = 0;
    }
    memory.m_ActiveGotoState = true;
    GotoStateRequest& request = m_ControllerInput->m_GotoStateRequests[layer];
    request.m_StateID = stateId;
    request.m_NormalizedTime = fixedTime ? 0 : normalizedTime;
    request.m_TimeOffset = fixedTime ? normalizedTime : 0;
    request.m_FixedTransitionDuration = fixedTime;
    request.m_TransitionDuration = duration;
    request.m_TransitionTime = offset;
    return true;
}

int32_t AnimatorControllerPlayable::FindParameterSlot(uint32_t id, ParameterAccess access,
                                                      bool (*typeMatches)(uint32_t), uint32_t& index) const
{
    if (!IsValid() || m_Constant == nullptr || m_Constant->m_Values.IsNull())
        return kControllerNotValid;
    const int32_t found = kinetra::FindParameter(*m_Constant->m_Values, id);
    if (found < 0)
        return kParameterNotFound;
    if (access == ParameterAccess::kWrite && m_Controller->IsParameterDrivenByCurve(id))
        return kParameterDrivenByCurve;
    const ValueConstant& parameter = m_Constant->m_Values->m_ValueArray[found];
    if (!typeMatches(parameter.m_Type))
        return kParameterTypeMismatch;
    index = parameter.m_Index;
    return kParameterSucceeded;
}

int32_t AnimatorControllerPlayable::GetFloat(uint32_t id, float& value) const
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kRead, IsFloat, index);
    value = result == kParameterSucceeded ? m_ControllerMemory->m_Values->m_FloatValues[index] : 0;
    return result;
}

int32_t AnimatorControllerPlayable::SetFloat(uint32_t id, float value)
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kWrite, IsFloat, index);
    if (result == kParameterSucceeded)
        m_ControllerMemory->m_Values->m_FloatValues[index] = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetInteger(uint32_t id, int32_t& value) const
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kRead, IsInteger, index);
    value = result == kParameterSucceeded ? m_ControllerMemory->m_Values->m_IntValues[index] : 0;
    return result;
}

int32_t AnimatorControllerPlayable::SetInteger(uint32_t id, int32_t value)
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kWrite, IsInteger, index);
    if (result == kParameterSucceeded)
        m_ControllerMemory->m_Values->m_IntValues[index] = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetBool(uint32_t id, bool& value) const
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kRead, IsBoolean, index);
    value = result == kParameterSucceeded && m_ControllerMemory->m_Values->m_BoolValues[index];
    return result;
}

int32_t AnimatorControllerPlayable::SetBool(uint32_t id, bool value)
{
    uint32_t index = 0;
    const int32_t result = FindParameterSlot(id, ParameterAccess::kWrite, IsBoolean, index);
    if (result == kParameterSucceeded)
        m_ControllerMemory->m_Values->m_BoolValues[index] = value;
    return result;
}

const kinetra::StateMachineOutput* AnimatorControllerPlayable::GetStateMachineOutput(uint32_t stateMachine) const
{
    if (!IsValid() || m_Workspace == nullptr || stateMachine >= m_Workspace->m_StateMachineCount)
        return nullptr;
    return m_Workspace->m_StateMachineOutput[stateMachine];
}

void AnimatorControllerPlayable::MarkMessagesSent()
{
    if (IsValid() && m_ControllerMemory->m_FirstEval == kinetra::kFirstEvaluation)
        m_ControllerMemory->m_FirstEval = kinetra::kEvaluatedBefore;
}
