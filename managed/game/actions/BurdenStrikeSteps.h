#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// Strikes on the unit of the target cell with pushes, a scatter of the side-1 units around it and burdens on
// the striker. Hurl, Brisk, Lunge, TwinCue and Weaken honour the dodge and the critical; the others always
// hit, by their factor alone.
namespace BurdenStrikeSteps
{
void HeavyHitEffect(ActionResolver* target);

// The striker's own guard lowered for the turns.
void Burden(ActionScriptBase* action, int32_t turns);
} // namespace BurdenStrikeSteps
} // namespace Game
