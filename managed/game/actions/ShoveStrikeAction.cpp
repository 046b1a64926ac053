#include "managed/game/actions/ShoveStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ShoveStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ShoveStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 145);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::NumberedVoice(GruntPrefix(), 4, 0.4f, 1.0f, 0.18f);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.54f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 14);
    co_yield StartCoroutine(Steps::ShovingBlow(this, target, damageFactor).Get());
}
} // namespace Game
