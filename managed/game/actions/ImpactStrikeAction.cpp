#include "managed/game/actions/ImpactStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SingleTargetStrikeSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ImpactStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ImpactStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 60);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.78f);
    Steps::Sound(StrikeNames::ImpactSound(), 0.6f, 1.0f, 0.91f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    co_yield SingleTargetStrikeSteps::ImpactHit(this, target, damageFactor);
}
} // namespace Game
