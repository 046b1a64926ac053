#pragma once
#include <cstdint>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
namespace HealEffectStanceActionSteps
{
// The power-ups' shared steps: the reaction line, the animation to its frame, the one-turn power-up, and the
// factor on the power-up the owner carried first (the new one when it carried none).
pravix::Routine PowerUpSteps(ActionScriptBase* action, int32_t reactionId, pravix::String* animation, float factor);
} // namespace HealEffectStanceActionSteps
} // namespace Game
