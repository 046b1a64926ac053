#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "Runtime/Animation/Kinetra/InPlaceAllocator.h"
#include "Runtime/Files/CRC32.h"

namespace kinetratests
{
using namespace kinetra;

uint32_t NameId(const std::string& name)
{
    return ~UpdateCRC32(0xFFFFFFFFu, name.data(), name.size());
}

StateDescription State(const std::string& name)
{
    StateDescription state;
    state.name = name;
    return state;
}

TransitionDescription Transition(uint32_t destination, std::vector<ConditionDescription> conditions)
{
    TransitionDescription transition;
    transition.destination = destination;
    transition.conditions = std::move(conditions);
    return transition;
}

ConditionDescription Condition(uint32_t mode, const std::string& parameter, float threshold)
{
    ConditionDescription condition;
    condition.mode = mode;
    condition.parameter = parameter;
    condition.threshold = threshold;
    return condition;
}

SelectorTransitionDescription SelectorTransition(uint32_t destination, std::vector<ConditionDescription> conditions)
{
    SelectorTransitionDescription transition;
    transition.destination = destination;
    transition.conditions = std::move(conditions);
    return transition;
}

LayerDescription Layer(uint32_t stateMachine, uint32_t motionSet, float defaultWeight)
{
    LayerDescription layer;
    layer.stateMachine = stateMachine;
    layer.motionSet = motionSet;
    layer.defaultWeight = defaultWeight;
    return layer;
}

ParameterDescription Parameter(const std::string& name, uint32_t type, float value)
{
    ParameterDescription parameter;
    parameter.name = name;
    parameter.type = type;
    parameter.value = value;
    return parameter;
}

namespace
{
constexpr size_t kBlockSize = 1 << 20;

class Layout
{
public:
    Layout(uint8_t* block, size_t size) : m_Place(block, size), m_Start(block) {}

    template <class T> T* New()
    {
        void* at = m_Place.Allocate(sizeof(T), alignof(T));
        if (at == nullptr)
            throw std::length_error("controller description too large");
        m_End = static_cast<uint8_t*>(at) + sizeof(T);
        return new (at) T();
    }
    template <class T> T* NewArray(size_t count)
    {
        if (count == 0)
            return nullptr;
        void* at = m_Place.Allocate(count * sizeof(T), alignof(T));
        if (at == nullptr)
            throw std::length_error("controller description too large");
        m_End = static_cast<uint8_t*>(at) + count * sizeof(T);
        T* array = static_cast<T*>(at);
        for (size_t i = 0; i < count; ++i)
            new (array + i) T();
        return array;
    }
    // An array of pointers to count fresh records, each filled by fill(record, i).
    template <class T, class F> void PointerArray(BlobArray<OffsetPtr<T>>& array, size_t count, F fill)
    {
        OffsetPtr<T>* slots = NewArray<OffsetPtr<T>>(count);
        array.Assign(slots, static_cast<uint32_t>(count));
        for (size_t i = 0; i < count; ++i)
        {
            T* record = New<T>();
            slots[i].Set(record);
            fill(*record, i);
        }
    }
    size_t Used() const { return static_cast<size_t>(m_End - m_Start); }

private:
    memory::InPlaceAllocator m_Place;
    uint8_t* m_Start;
    uint8_t* m_End = nullptr;
};

uint32_t OptionalId(const std::string& name)
{
    return name.empty() ? 0 : NameId(name);
}

void FillConditions(Layout& layout, BlobArray<OffsetPtr<ConditionConstant>>& array,
                    const std::vector<ConditionDescription>& conditions)
{
    layout.PointerArray(array, conditions.size(),
                        [&](ConditionConstant& condition, size_t i)
                        {
                            condition.m_ConditionMode = conditions[i].mode;
                            condition.m_EventID = NameId(conditions[i].parameter);
                            condition.m_EventThreshold = conditions[i].threshold;
                        });
}

void FillTransitions(Layout& layout, BlobArray<OffsetPtr<TransitionConstant>>& array,
                     const std::vector<TransitionDescription>& transitions)
{
    layout.PointerArray(array, transitions.size(),
                        [&](TransitionConstant& transition, size_t i)
                        {
                            const TransitionDescription& d = transitions[i];
                            FillConditions(layout, transition.m_ConditionConstantArray, d.conditions);
                            transition.m_DestinationState = d.destination;
                            transition.m_TransitionDuration = d.duration;
                            transition.m_TransitionOffset = d.offset;
                            transition.m_ExitTime = d.exitTime;
                            transition.m_HasExitTime = d.hasExitTime;
                            transition.m_HasFixedDuration = d.fixedDuration;
                            transition.m_InterruptionSource = d.interruptionSource;
                            transition.m_OrderedInterruption = d.orderedInterruption;
                            transition.m_CanTransitionToSelf = d.canTransitionToSelf;
                        });
}

// A root 1D node over one leaf per clip.
void FillBlend1D(Layout& layout, BlendTree& tree, const StateDescription& d)
{
    const size_t children = d.blendClips.size();
    layout.PointerArray(tree.m_Nodes, children + 1,
                        [&](BlendNode& node, size_t n)
                        {
                            node.m_Duration = d.clipDuration;
                            if (n != 0)
                            {
                                node.m_ClipIndex = d.blendClips[n - 1];
                                return;
                            }
                            node.m_BlendType = kinetra::kBlend1D;
                            node.m_BlendParameterID = NameId(d.blendParameter);
                            uint32_t* indices = layout.NewArray<uint32_t>(children);
                            for (size_t c = 0; c < children; ++c)
                                indices[c] = static_cast<uint32_t>(c + 1);
                            node.m_ChildIndices.Assign(indices, static_cast<uint32_t>(children));
                            kinetra::Blend1DData* data = layout.New<kinetra::Blend1DData>();
                            float* thresholds = layout.NewArray<float>(children);
                            std::copy(d.blendThresholds.begin(), d.blendThresholds.end(), thresholds);
                            data->m_ChildThresholds.Assign(thresholds, static_cast<uint32_t>(children));
                            node.m_Blend1DData.Set(data);
                        });
}

void FillState(Layout& layout, StateConstant& state, const StateDescription& d)
{
    FillTransitions(layout, state.m_TransitionConstantArray, d.transitions);
    int32_t* indices = layout.NewArray<int32_t>(d.clips.size());
    state.m_BlendTreeConstantIndexArray.Assign(indices, static_cast<uint32_t>(d.clips.size()));
    std::vector<int32_t> clips;
    for (size_t m = 0; m < d.clips.size(); ++m)
    {
        indices[m] = d.clips[m] < 0 ? -1 : static_cast<int32_t>(clips.size());
        if (d.clips[m] >= 0)
            clips.push_back(d.clips[m]);
    }
    const bool blend = !d.blendParameter.empty();
    layout.PointerArray(state.m_BlendTreeConstantArray, clips.size(),
                        [&](BlendTree& tree, size_t i)
                        {
                            if (blend && i == 0)
                            {
                                FillBlend1D(layout, tree, d);
                                return;
                            }
                            layout.PointerArray(tree.m_Nodes, 1,
                                                [&](BlendNode& leaf, size_t)
                                                {
                                                    leaf.m_ClipIndex = clips[i];
                                                    leaf.m_Duration = d.clipDuration;
                                                });
                        });
    state.m_NameID = NameId(d.name);
    state.m_PathID = NameId("Base." + d.name);
    state.m_FullPathID = NameId("Layer.Base." + d.name);
    state.m_SpeedParamID = OptionalId(d.speedParameter);
    state.m_MirrorParamID = OptionalId(d.mirrorParameter);
    state.m_CycleOffsetParamID = OptionalId(d.cycleOffsetParameter);
    state.m_Speed = d.speed;
    state.m_CycleOffset = d.cycleOffset;
    state.m_IKOnFeet = d.ikOnFeet;
    state.m_WriteDefaultValues = d.noFallback;
    state.m_Loop = d.clipFlag;
    state.m_Mirror = d.mirror;
}

void FillStateMachine(Layout& layout, StateMachineConstant& machine, const StateMachineDescription& d)
{
    layout.PointerArray(machine.m_StateConstantArray, d.states.size(),
                        [&](StateConstant& state, size_t i) { FillState(layout, state, d.states[i]); });
    FillTransitions(layout, machine.m_AnyStateTransitionConstantArray, d.anyState);
    layout.PointerArray(machine.m_SelectorStateConstantArray, d.selectors.size(),
                        [&](SelectorStateConstant& selector, size_t i)
                        {
                            const SelectorDescription& s = d.selectors[i];
                            layout.PointerArray(selector.m_TransitionConstantArray, s.transitions.size(),
                                                [&](SelectorTransitionConstant& transition, size_t k)
                                                {
                                                    transition.m_Destination = s.transitions[k].destination;
                                                    FillConditions(layout, transition.m_ConditionConstantArray,
                                                                   s.transitions[k].conditions);
                                                });
                            selector.m_FullPathID = s.fullPathId;
                            selector.m_IsEntry = s.entry;
                        });
    machine.m_DefaultState = d.defaultState;
    machine.m_MotionSetCount = d.motionSetCount;
}

// A value array laid out inside the block: the record then its arrays, as CreateValueArray places them.
ValueArray* LayOutDefaults(Layout& layout, const ValueArrayConstant& constant,
                           const std::vector<ParameterDescription>& parameters)
{
    uint32_t floats = 0, ints = 0, bools = 0;
    for (const ParameterDescription& p : parameters)
    {
        floats += p.type == kFloatType;
        ints += p.type == kIntType;
        bools += p.type == kBoolType || p.type == kTriggerType;
    }
    ValueArray* values = layout.New<ValueArray>();
    float* floatValues = layout.NewArray<float>(floats);
    int32_t* intValues = layout.NewArray<int32_t>(ints);
    bool* boolValues = layout.NewArray<bool>(bools);
    values->m_FloatCount = floats;
    values->m_FloatValues.Set(floatValues);
    values->m_IntCount = ints;
    values->m_IntValues.Set(intValues);
    values->m_BoolCount = bools;
    values->m_BoolValues.Set(boolValues);
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const ValueConstant& slot = constant.m_ValueArray[i];
        if (slot.m_Type == kFloatType)
            floatValues[slot.m_Index] = parameters[i].value;
        else if (slot.m_Type == kIntType)
            intValues[slot.m_Index] = static_cast<int32_t>(parameters[i].value);
        else if (slot.m_Type == kBoolType || slot.m_Type == kTriggerType)
            boolValues[slot.m_Index] = parameters[i].value != 0;
    }
    return values;
}
} // namespace

BuiltController::BuiltController(const ControllerDescription& d) : m_Block(new uint8_t[kBlockSize + 64])
{
    uint8_t* start = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(m_Block.get()) + 63) / 64 * 64);
    std::memset(start, 0, kBlockSize);
    Layout layout(start, kBlockSize);
    m_Constant = layout.New<ControllerConstant>();

    m_Constant->m_LayerCount = static_cast<uint32_t>(d.layers.size());
    OffsetPtr<LayerConstant>* layers = layout.NewArray<OffsetPtr<LayerConstant>>(d.layers.size());
    m_Constant->m_LayerArray.Set(layers);
    for (size_t i = 0; i < d.layers.size(); ++i)
    {
        LayerConstant* layer = layout.New<LayerConstant>();
        layers[i].Set(layer);
        layer->m_StateMachineIndex = d.layers[i].stateMachine;
        layer->m_StateMachineMotionSetIndex = d.layers[i].motionSet;
        layer->m_LayerBlendingMode = d.layers[i].blendingMode;
        layer->m_DefaultWeight = d.layers[i].defaultWeight;
        layer->m_SyncedLayerAffectsTiming = d.layers[i].syncedTiming;
        layer->m_HumanMask = d.layers[i].humanMask;
        layer->m_IKPass = d.layers[i].ikPass ? 1 : 0;
    }

    m_Constant->m_StateMachineCount = static_cast<uint32_t>(d.stateMachines.size());
    OffsetPtr<StateMachineConstant>* machines =
        layout.NewArray<OffsetPtr<StateMachineConstant>>(d.stateMachines.size());
    m_Constant->m_StateMachineArray.Set(machines);
    for (size_t i = 0; i < d.stateMachines.size(); ++i)
    {
        StateMachineConstant* machine = layout.New<StateMachineConstant>();
        machines[i].Set(machine);
        FillStateMachine(layout, *machine, d.stateMachines[i]);
    }

    ValueArrayConstant* values = layout.New<ValueArrayConstant>();
    ValueConstant* entries = layout.NewArray<ValueConstant>(d.parameters.size());
    values->m_ValueArray.Assign(entries, static_cast<uint32_t>(d.parameters.size()));
    uint32_t perKind[kTriggerType + 1] = {};
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const uint32_t type = d.parameters[i].type;
        const uint32_t kind = type == kTriggerType ? kBoolType : type;
        entries[i] = ValueConstant{NameId(d.parameters[i].name), type, kind <= kTriggerType ? perKind[kind]++ : 0};
    }
    m_Constant->m_Values.Set(values);
    m_Constant->m_DefaultValues.Set(LayOutDefaults(layout, *values, d.parameters));
    m_Used = layout.Used();
}
} // namespace kinetratests
