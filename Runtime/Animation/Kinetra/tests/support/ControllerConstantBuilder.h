#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/ControllerConstant.h"

// Describes a controller in plain records and lays it out as one Kinetra blob, every offset pointer set
// in place inside one block, the way a baked controller reaches the animation code.
namespace kinetratests
{
// The CRC-32 id of a name.
uint32_t NameId(const std::string& name);

struct ConditionDescription
{
    uint32_t mode = 0;
    std::string parameter;
    float threshold = 0;
};

struct TransitionDescription
{
    uint32_t destination = 0; // a state, or kinetra::kSelectorDestinationBase + selector
    std::vector<ConditionDescription> conditions;
    float duration = 0;
    float offset = 0;
    float exitTime = 0;
    bool hasExitTime = false;
    bool fixedDuration = false;
    uint32_t interruptionSource = 0;
    bool orderedInterruption = false;
    bool canTransitionToSelf = false;
};

struct StateDescription
{
    std::string name; // the state's ids are NameId of the name, of "Base." + name and of "Layer.Base." + name
    std::vector<TransitionDescription> transitions;
    // Per motion set, the clip its one-leaf blend tree plays, or -1 for no motion in that set.
    std::vector<int32_t> clips = {0};
    float clipDuration = 1;
    float speed = 1;
    float cycleOffset = 0;
    std::string speedParameter;
    std::string mirrorParameter;
    std::string cycleOffsetParameter;
    bool ikOnFeet = false;
    bool noFallback = false;
    bool clipFlag = false;
    bool mirror = false;
    // With a parameter, the first motion set plays a 1D blend of these clips at these thresholds.
    std::string blendParameter;
    std::vector<int32_t> blendClips;
    std::vector<float> blendThresholds;
};

struct SelectorTransitionDescription
{
    uint32_t destination = 0;
    std::vector<ConditionDescription> conditions;
};

struct SelectorDescription
{
    std::vector<SelectorTransitionDescription> transitions;
    uint32_t fullPathId = 0;
    bool entry = true;
};

struct StateMachineDescription
{
    std::vector<StateDescription> states;
    std::vector<TransitionDescription> anyState;
    std::vector<SelectorDescription> selectors;
    uint32_t defaultState = 0;
    uint32_t motionSetCount = 1;
};

struct LayerDescription
{
    uint32_t stateMachine = 0;
    uint32_t motionSet = 0;
    uint32_t blendingMode = 0;
    float defaultWeight = 1;
    bool syncedTiming = false;
    bool ikPass = false;
    kinetra::human::HumanPoseMask humanMask = kinetra::human::FullHumanPoseMask();
};

struct ParameterDescription
{
    std::string name;
    uint32_t type = kinetra::kFloatType;
    float value = 0; // the default, converted to the parameter's type
};

struct ControllerDescription
{
    std::vector<ParameterDescription> parameters;
    std::vector<LayerDescription> layers;
    std::vector<StateMachineDescription> stateMachines;
};

// Descriptions with everything else at its default.
StateDescription State(const std::string& name);
TransitionDescription Transition(uint32_t destination, std::vector<ConditionDescription> conditions = {});
ConditionDescription Condition(uint32_t mode, const std::string& parameter, float threshold = 0);
SelectorTransitionDescription SelectorTransition(uint32_t destination,
                                                 std::vector<ConditionDescription> conditions = {});
LayerDescription Layer(uint32_t stateMachine, uint32_t motionSet = 0, float defaultWeight = 1);
ParameterDescription Parameter(const std::string& name, uint32_t type, float value = 0);

// The laid-out controller; the constant lives as long as this object.
class BuiltController
{
public:
    explicit BuiltController(const ControllerDescription& description);
    const kinetra::ControllerConstant& Constant() const { return *m_Constant; }
    kinetra::ControllerConstant& Constant() { return *m_Constant; }
    size_t UsedBytes() const { return m_Used; }

private:
    std::unique_ptr<uint8_t[]> m_Block;
    kinetra::ControllerConstant* m_Constant = nullptr;
    size_t m_Used = 0;
};
} // namespace kinetratests
