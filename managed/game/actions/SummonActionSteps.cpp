#include "managed/game/actions/SummonActionSteps.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace SummonActionSteps
{
TimedEffectG* GuardOwner(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return AttachTimedEffect<TimedEffectG>("TimedEffectG", false, unit->GetInfo(), unit->GetGroup(), 1);
}
} // namespace SummonActionSteps
} // namespace Game
