#include "managed/game/actions/CrushingImpactAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SingleTargetStrikeSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CrushingImpactAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CrushingImpactAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 47);
    Steps::Turn(this);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.98f);
    Steps::Sound(StrikeNames::ImpactSound(), 0.6f, 1.0f, 1.12f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForFrame(this, 11);
    co_yield SingleTargetStrikeSteps::ImpactHit(this, target, damageFactor);
}
} // namespace Game
