#pragma once
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace EffectGrantActionSteps
{
GridUnit* Acting(ActionScriptBase* action);
} // namespace EffectGrantActionSteps
} // namespace Game
