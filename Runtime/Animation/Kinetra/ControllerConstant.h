#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanPoseMask.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/StateMachineConstant.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

namespace kinetra
{
inline constexpr uint32_t kLayerBlendingAdditive = 1;

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0; // 0 for the layer owning the machine, else a synced layer
    // The parts of a human pose the layer plays; the layer mixer takes it once the poses are captured.
    human::HumanPoseMask m_HumanMask = human::FullHumanPoseMask();
    uint32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0;
    uint8_t m_IKPass = 0;
    bool m_SyncedLayerAffectsTiming = false;
};

// The baked description of an animator controller: layers, state machines, parameters and defaults.
struct ControllerConstant
{
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;
};

static_assert(sizeof(ControllerConstant) == 48);

// The controller's stored names from before layers were renamed, and the states' former path id name;
// told to the serialization layer at the module's start-up.
void RegisterControllerConstantFormerNames();

// Null when every index the evaluation follows (layers' state machines and motion sets, parameters'
// slots, default states, transition and selector destinations, blend tree indices) lies within its
// array and every link is set; else what is wrong.
const char* FindControllerConstantFault(const ControllerConstant& constant);
// What a controller binds through: false, with the invalid-controller message naming the controller,
// for a missing constant or one with a fault. The evaluation trusts a constant that passed.
bool CheckControllerConstant(const ControllerConstant* constant, const char* controllerName);
} // namespace kinetra
