#include "managed/game/actions/StrikeAndPushAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndPushAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StrikeAndPushAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 150);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0.4f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield StartCoroutine(Steps::ShovingBlow(this, target, damageFactor).Get());
}
} // namespace Game
