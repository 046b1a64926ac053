#include "managed/game/actions/FactorMendAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FactorMendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FactorMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 65);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(MendSound(), 0.6f, 1.0f, 0.02f);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    SupportSteps::Sparkle(target, MendEffect(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
