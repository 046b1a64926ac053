#pragma once

#include "Runtime/Animation/Kinetra/StateMachineGraph.h"
#include "Runtime/Animation/Kinetra/StateMachineTransitions.h"

namespace kinetra
{
// One frame of one layer's state machine: advances the current state, starts (by search or by a
// jump request), interrupts and finishes transitions, and drives the input's graph to match. Stops
// where the sender reports the animator gone. The constant passed CheckControllerConstant.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace);
} // namespace kinetra
