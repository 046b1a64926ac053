#include "managed/game/actions/EvadableStrikeActionSteps.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace EvadableStrikeActionSteps
{
int32_t EvadableGroupOf(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}
} // namespace EvadableStrikeActionSteps
} // namespace Game
