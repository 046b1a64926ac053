#include "managed/game/actions/SingleTargetStrikeSteps.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace SingleTargetStrikeSteps
{

pravix::Routine ImpactHit(ActionScriptBase* action, ActionResolver* targetArgument, float factor)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(action, target, Steps::DamageRoll(action, factor), action->owner);
    co_yield Steps::Knockback(action, target, 4);
    co_yield Steps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectP>("TimedEffectP", false, target, pravix::Ref<GridUnit>(action->owner)->GetGroup(), 1);
    co_yield Steps::WaitForEnd(action);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace SingleTargetStrikeSteps
} // namespace Game
