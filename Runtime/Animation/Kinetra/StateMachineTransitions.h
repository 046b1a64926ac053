#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/StateMachineMemory.h"
#include "Runtime/Animation/Kinetra/StateMachineRecords.h"

// The tests the state machine evaluation runs on its constant: conditions against the parameters,
// exit times, the walk through selectors to a state, and the lookups it needs.
namespace kinetra
{
struct TransitionTime
{
    const ValueArray* m_Values = nullptr;
    float m_CurrentTime = 0;  // normalised
    float m_PreviousTime = 0; // normalised
};

struct TransitionResult
{
    bool m_Fired = false;
    float m_Overshoot = 0;
};

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant& constant,
                       const ValueArray& values);
void EvaluateTransition(const TransitionConstant& transition, const TransitionTime& time, TransitionResult& result,
                        const ValueArrayConstant& constant);
bool AllConditionsHold(const SelectorTransitionConstant& transition, const ValueArrayConstant& constant,
                       const ValueArray& values);
void MarkTriggersForReset(const BlobArray<OffsetPtr<ConditionConstant>>& conditions, const ValueArrayConstant& constant,
                          StateMachineWorkspace& workspace);
// Follows selectors from destination to a state; state 0 when a selector leads nowhere, when the walk
// visits more selectors than the machine has (a cycle) or when the sender says stop.
uint32_t ResolveDestination(const StateMachineConstant& machine, const ValueArrayConstant& constant,
                            const ValueArray& values, uint32_t destination, const StateMachineInput& input,
                            StateMachineMemory& memory, StateMachineWorkspace& workspace);
int32_t FindStateById(const StateMachineConstant& machine, uint32_t id);
const TransitionConstant* CurrentTransition(const StateMachineConstant& machine, const StateMachineMemory& memory);
// kind: 0 for a transition from the any-state list, 1 when it left the current state, 2 otherwise.
int32_t InterruptionPassIndex(uint32_t source, int32_t kind);
bool IsSenderStopped(const StateMachineInput& input);
} // namespace kinetra
