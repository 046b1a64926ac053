#include "managed/game/actions/SweepStrikeSteps.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace SweepStrikeSteps
{

pravix::Routine SweepWaitingEachHit(ActionScriptBase* action, float damageFactor, int32_t knockbackCells)
{
    pravix::Ref<ActionScriptBase::CellList> keys = action->MarkedCells();
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        const TessalyEngine::Vector2 key = (*keys)[i];
        pravix::Ref<ActionResolver> target = Steps::OccupantAt(key);
        Steps::HurtEffectAt(target);
        const bool last = keys->IndexOf(key) + 1 == keys->Count();
        co_yield Steps::Strike(action, target, Steps::DamageRoll(action, damageFactor), action->owner);
        if (last)
            co_yield Steps::Knockback(action, target, knockbackCells);
        else
            Steps::Knockback(action, target, knockbackCells);
    }
}
} // namespace SweepStrikeSteps
} // namespace Game
