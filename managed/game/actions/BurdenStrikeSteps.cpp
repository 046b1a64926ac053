#include "managed/game/actions/BurdenStrikeSteps.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace BurdenStrikeSteps
{

void HeavyHitEffect(ActionResolver* target)
{
    Steps::EffectAt(StrikeNames::HeavyHitEffect(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
}

void Burden(ActionScriptBase* action, int32_t turns)
{
    pravix::Ref<GridUnit> striker = action->owner;
    AttachTimedEffect<HeavyActionSelfEffect>("HeavyActionSelfEffect", true, striker->GetInfo(), striker->GetGroup(),
                                             turns);
}
} // namespace BurdenStrikeSteps
} // namespace Game
